#include "server/zul_program.h"

#include "server/boot/boot.h"
#include "server/boot/error_screen.h"
#include "server/desktop/main_loop.h"
#include "server/menus/shutdown.h"
#include "server/zul.h"

namespace korvex {

int RunZul(Machine& machine, std::string_view /*tail*/) {
    // The server takes no command line; its state, the pointer's background buffer among it,
    // lives as long as the run.
    Zul zul(machine);
    try {
        StartBoot(zul);
        for (;;) {
            BuildScreen(zul);
            MainLoop(zul);
        }
    } catch (const ShutdownComplete&) {
        return 0;
    } catch (const WorkingFileMissing&) {
        ReportBootFailure(zul);
        return 1;
    } catch (const RunTimeError& error) {
        ShowError(zul, error.Code());
        return 1;
    }
}

} // namespace korvex
