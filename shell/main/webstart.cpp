// What the page's program does beyond the desktop one: its card sets are data files, its
// seed may come with the page's address, and the page asks it to keep the settings when it
// is hidden (a tab closes without the quit question).
#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "cardsets/vortdata.h"
#include "game/unit1.h"
#include "platform/backend/web/webpage.h"
#include "platform/os/web/datamodule.h"

namespace {

static_assert(VORT_DATA_SLOTS >= kDataModuleSlots);

struct TPageStart {
    TPageStart()
    {
        RegisterDataModuleExport("holkarte", &vort_data_holkarte);
        // The same seed as LORVANTA_SEED gives the desktop program.
        if (char* seed = lv_page_query("seed")) {
            setenv("LORVANTA_SEED", seed, 1);
            std::free(seed);
        }
    }
};

const TPageStart pageStart;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lv_page_hidden()
{
    // As when the program ends: only a program that found its card libraries keeps settings.
    if (Form1 != nullptr && !Form1->karten.dllfehlt)
        Form1->schreiben();
}
