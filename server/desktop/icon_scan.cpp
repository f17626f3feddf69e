#include "server/desktop/icon_scan.h"

#include "common/write_form.h"
#include "server/desktop/icon_activation.h"
#include "server/desktop/icons.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <algorithm>

namespace korvex {

namespace {

constexpr int kIconSize = 20;
constexpr int kLeftButton = 1, kRightButton = 2;

std::vector<IconRecord> ReadWindowFile(Zul& zul, int e, int limit, FirstRecord first) {
    WriteFormReader reader =
        WriteFormReader::FromFile(zul.machine.Drives(), zul.window_files.Entry(e).WindowFile);
    return ReadIconRecords(reader, limit, first);
}

// Every record of the file, not only those of the rows the window shows: a small window whose
// icons all lie below its last row is not empty, and deleting it would lose them.
bool WindowFileEmpty(Zul& zul, int e) {
    const std::vector<IconRecord> records =
        ReadWindowFile(zul, e, kIconRecords, FirstRecord::EndTestedFirst);
    return std::all_of(records.begin(), records.end(),
                       [](const IconRecord& record) { return record.Empty(); });
}

void PressOnIcon(Zul& zul, int e, const IconHit& hit) {
    PointerState& p = zul.pointer;
    if (p.PointerButtons == kLeftButton) {
        WaitReleaseOver(zul, hit.box);
        if (Inside(hit.box, p.PointerX, p.PointerY)) {
            ActivateIcon(zul, e, hit.record);
        } else {
            MoveIcon(zul, e, hit.record);
        }
        p.DragOutside = false;
    } else if (p.PointerButtons == kRightButton) {
        RemoveIcon(zul, e, hit.record);
        HidePointer(zul);
        DrawAllWindows(zul);
        WaitRelease(zul);
    }
}

void DeleteWindow(Zul& zul, int e) {
    const std::string name = zul.window_files.Entry(e).WindowName;
    for (int i = 1; i <= std::min<int>(zul.windows.OpenWindowCount, kWindowSlots); ++i) {
        if (zul.windows.Slot(i).Title == name) {
            CloseWindow(zul, i);
            break;
        }
    }
    DeleteWindowFile(zul, e);
}

} // namespace

std::optional<IconHit> IconUnderPointer(const WindowSlot& window,
                                        const std::vector<IconRecord>& records, int x, int y) {
    for (const PlacedIcon& icon : LayOutIcons(window, records)) {
        const Rect box{icon.x, icon.y, icon.x + kIconSize, icon.y + kIconSize};
        if (Inside(box, x, y)) {
            return IconHit{icon.record, box};
        }
    }
    return std::nullopt;
}

void IconScan(Zul& zul, int slot) {
    const WindowSlot window = zul.windows.Slot(slot);
    const int e = FindWindowFile(zul.window_files, window.Title);
    const int wanted = RecordsForGrid(IconGridOf(window));
    if (e == 0 || wanted == 0) {
        return;
    }
    // As the icons are drawn: a first record is read before the end of the file is tested.
    const std::vector<IconRecord> records =
        ReadWindowFile(zul, e, wanted, FirstRecord::ReadBeforeEnd);
    const PointerState& p = zul.pointer;
    if (const std::optional<IconHit> hit =
            IconUnderPointer(window, records, p.PointerX, p.PointerY)) {
        PressOnIcon(zul, e, *hit);
        return;
    }
    if (p.PointerButtons == kRightButton && !zul.loop.ScriptActive && WindowFileEmpty(zul, e)) {
        DeleteWindow(zul, e);
    }
}

} // namespace korvex
