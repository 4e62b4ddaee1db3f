// Files of the documents folder live in the browser's storage, one entry a file: an entry
// is replaced whole or not at all, so no temporary is needed. Other paths are the virtual
// file system's in memory.
#include "platform/os/atomicfile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/os/web/storage.h"
#include "platform/os/web/webfolders.h"

namespace {

TFileContent Capped(const char* bytes, std::size_t size, std::size_t cap)
{
    TFileContent content;
    if (size > cap) {
        content.state = TFileState::TooLarge;
        return content;
    }
    content.state = TFileState::Read;
    content.bytes.assign(bytes, size);
    return content;
}

TFileContent ReadStored(const std::string& key, std::size_t cap)
{
    std::size_t size = 0;
    const std::unique_ptr<char, decltype(&std::free)> bytes(lv_storage_read(key.c_str(), &size), &std::free);
    if (!bytes)
        return {};
    return Capped(bytes.get(), size, cap);
}

TFileContent ReadInMemory(const std::string& path, std::size_t cap)
{
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return {};
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, got);
        if (bytes.size() > cap)
            return Capped(bytes.data(), bytes.size(), cap);
    }
    if (std::ferror(file.get()))
        return {TFileState::Unreadable, {}};
    return Capped(bytes.data(), bytes.size(), cap);
}

} // namespace

TFileContent ReadFileCapped(const std::string& path, std::size_t cap)
{
    const std::string_view name = NameIn(kWebDocumentsFolder, path);
    return name.empty() ? ReadInMemory(path, cap) : ReadStored(std::string(name), cap);
}

TWriteResult ReplaceFile(const std::string& path, std::string_view content)
{
    const std::string_view name = NameIn(kWebDocumentsFolder, path);
    if (!name.empty()) {
        if (lv_storage_write(std::string(name).c_str(), content.data(), content.size()))
            return {};
        return TWriteResult::Failed("the browser's storage refused it");
    }
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size()
        && std::fflush(file.get()) == 0)
        return {};
    return TWriteResult::Failed("the file could not be written");
}

// Storage entries are replaced whole: no temporaries are ever left.
void RemoveStaleTemporaries(const std::string& /*path*/) {}
