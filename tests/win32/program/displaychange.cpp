// lv_displaychange WIDTH HEIGHT: changes the display mode the way a player's settings dialog
// does, so that every top-level window gets WM_DISPLAYCHANGE (a change made from outside
// Wine, with xrandr, sends none).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: lv_displaychange WIDTH HEIGHT\n");
        return 2;
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(std::atoi(argv[1]));
    mode.dmPelsHeight = static_cast<DWORD>(std::atoi(argv[2]));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        std::fprintf(stderr, "lv_displaychange: the system refused %sx%s (%ld)\n", argv[1], argv[2], result);
        return 1;
    }
    return 0;
}
