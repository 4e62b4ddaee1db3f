#include "platform/os/windows/systemapi.h"

#include "platform/os/instance.h"
#include "platform/os/instancename.h"
#include "platform/os/windows/widestring.h"

std::unique_ptr<TInstanceLock> TInstanceLock::TryAcquire(const std::string& name, TLockRefusal* why)
{
    TLockRefusal ignored;
    TLockRefusal& refusal = why != nullptr ? *why : ignored;
    refusal = TLockRefusal::Unavailable;
    if (!IsPlainInstanceName(name))
        return nullptr;
    // Not owned: the mutex only marks the running instance; the system closes it with the
    // process, however that ends.
    const std::wstring fullName = L"Local\\" + Utf16FromUtf8(name);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, fullName.c_str());
    if (mutex == nullptr)
        return nullptr; // e.g. another kind of object of that name: no lock, but no instance either
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        refusal = TLockRefusal::HeldElsewhere;
        return nullptr;
    }
    refusal = TLockRefusal::None;
    return std::unique_ptr<TInstanceLock>(new TInstanceLock(reinterpret_cast<std::intptr_t>(mutex)));
}

TInstanceLock::~TInstanceLock() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }
