#include "apps/wandr/wandr_program.h"

#include "apps/wandr/wandr_drawing.h"
#include "apps/wandr/wandr_listing.h"
#include "apps/wandr/wandr_navigation.h"
#include "apps/wandr/wandr_state_file.h"
#include "apps/wandr/wandr_window_file.h"
#include "common/hosting.h"
#include "common/screen.h"
#include "platform/machine.h"

namespace korvex {

namespace {

// The browser's error policy: an error of one step is passed over and the run goes on with the
// next. The file operations report their errors as values and the steps use them as the policy
// says (a missing file reads as empty or as zeros); this catches what a step raises besides.
template <class Step> void PassingOverErrors(Step step) {
    try {
        step();
    } catch (const RunTimeError&) {
    }
}

// The picture of a run is drawn only inside the window's area.
struct AreaScreen {
    Screen screen;
    Rect area;
    ListArea list;

    AreaScreen(Machine& machine, const Rect& pos)
        : screen(machine), area(pos), list(ListAreaOf(pos)) {
        screen.SetViewport(area.x1, area.y1, area.x2, area.y2);
        DrawRules(screen, area);
    }
};

void OpenBrowser(Machine& machine) {
    AreaScreen view(machine, ReadPosFile(machine));
    WandrState state{"C:\\", {}};
    WandrLists lists;
    PassingOverErrors([&] { lists = BuildLists(machine, state.path); });
    RedrawListArea(view.screen, view.list, state.offsets, lists);
    WriteStateFile(machine.Drives(), state);
}

void PickFile(Machine& machine, const WandrState& state, const std::string& name) {
    if (!name.empty()) {
        AddPickedFile(machine.Drives(), name, PathWithName(state.path, name));
    }
}

// A folder, the parent entry or a drive entry: the new path, listed from the top.
void OpenFolderEntry(Machine& machine, AreaScreen& view, WandrState& state, WandrLists& lists,
                     const std::string& entry) {
    if (entry.empty()) {
        return;
    }
    state.path = PathAfterFolderClick(state.path, entry);
    state.offsets = {};
    PassingOverErrors([&] { lists = BuildLists(machine, state.path); });
    RedrawListArea(view.screen, view.list, state.offsets, lists);
}

void HandleClick(Machine& machine) {
    WandrState state = ReadStateFile(machine.Drives());
    WandrLists lists;
    PassingOverErrors([&] { lists = BuildLists(machine, state.path); });
    AreaScreen view(machine, ReadPosFile(machine));
    const Click click = ReadCursorFile(machine);

    const Redraw redraw = ScrollByBands(view.list, click, state.offsets);
    ClampOffsets(state.offsets, lists);
    const int row = RowAt(view.list, click.y);
    if (InFileColumn(view.list, click) && row > 0) {
        PassingOverErrors(
            [&] { PickFile(machine, state, ListEntry(lists.files, state.offsets.file + row)); });
    }
    if (InFolderColumn(view.list, click) && row > 0) {
        const std::string entry = ListEntry(lists.folders, state.offsets.folder + row);
        OpenFolderEntry(machine, view, state, lists, entry);
    }
    if (redraw == Redraw::Yes) {
        RedrawListArea(view.screen, view.list, state.offsets, lists);
    }
    WriteStateFile(machine.Drives(), state);
}

} // namespace

int RunWandr(Machine& machine, std::string_view tail) {
    machine.SetVideoMode(VideoMode::Graphics);
    const std::string word = CommandWord(tail);
    if (word == "INIT") {
        OpenBrowser(machine);
    } else if (word == "MOUSE") {
        HandleClick(machine);
    } else {
        RefuseWithoutServer(machine);
    }
    return 0;
}

} // namespace korvex
