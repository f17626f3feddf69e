#include "installer/instro_program.h"

#include "installer/edit_line.h"
#include "installer/installation_steps.h"
#include "installer/instro.h"
#include "installer/pointer_controls.h"
#include "installer/progress.h"
#include "installer/screens.h"
#include "platform/machine.h"

namespace korvex {

namespace {

enum TermsChoice { kAccept = 0, kDecline = 1 };
enum YesNo { kYes = 0, kNo = 1 };

void TermsScreen(Instro& instro) {
    if (ShowScreen(instro, ScreenId::Terms) == kDecline) {
        ShowScreen(instro, ScreenId::Declined);
        ClosingWipe(instro);
    }
}

// Asks for the folder until a usable one is confirmed.
void FolderScreens(Instro& instro) {
    std::string typed(kDefaultFolder);
    for (;;) {
        DrawScreen(instro, ScreenId::Folder);
        typed = EditLine(instro, typed);
        const std::optional<std::string> path = InstallationPath(typed);
        if (!path || !FolderUsable(instro.machine.Drives(), *path)) {
            ShowScreen(instro, ScreenId::InvalidFolder);
            continue;
        }
        if (ShowScreen(instro, ScreenId::ConfirmFolder) == kYes) {
            instro.path = *path;
            return;
        }
    }
}

void Install(Instro& instro) {
    TermsScreen(instro);
    FolderScreens(instro);
    DrawScreen(instro, ScreenId::Installing);
    RunInstallationSteps(instro);
    if (ShowScreen(instro, ScreenId::StartUpQuestion) == kYes) {
        instro.start_up = StartUpChoice::Yes;
        AppendStartUpEntry(instro);
    } else {
        instro.start_up = StartUpChoice::No;
    }
    ShowScreen(instro, ScreenId::Finished);
    ClosingWipe(instro);
}

} // namespace

Instro::Instro(Machine& pc) : machine(pc), routine(kStandardPointerRoutine) {
    PatchDataAddresses(routine);
}

int RunInstro(Machine& machine, std::string_view) {
    Instro instro(machine);
    PointerOn(instro);
    PointerOff(instro);
    machine.SetVideoMode(VideoMode::Text);
    machine.SetTextColour(kWhite, kBlue);
    machine.ClearText();
    try {
        Install(instro);
    } catch (const InstroEnds&) {
    }
    PointerOff(instro); // the prompt after the installer has no use for the driver's cursor
    return 0;
}

} // namespace korvex
