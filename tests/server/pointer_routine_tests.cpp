// The pointer routine of maus.dat: reading its 70 items, the values patched in before each call
// reaching the mouse driver, the stores deciding where the results land, and bytes that are not
// such a routine refused with error 5.
#include "common/pointer_routine.h"
#include "common/write_form.h"
#include "server/pointer/pointer.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using test::ErrorOf;

PointerRoutine LoadedRoutine() {
    PointerRoutine routine = kStandardPointerRoutine;
    PatchDataAddresses(routine);
    return routine;
}

// The items of the standard routine as text, with item `index` (from 0) replaced.
std::string ItemsWith(size_t index, const std::string& item) {
    std::string text;
    for (size_t i = 0; i < kPointerRoutineSize; ++i) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const uint8_t byte = kStandardPointerRoutine[i];
        text += i == index ? item : std::string{kDigits[byte >> 4], kDigits[byte & 15]};
        text += i % 16 == 15 ? "\r\n" : ",";
    }
    return text;
}

TEST(PointerRoutineFile, ReadsSeventyHexadecimalItems) {
    // The five lines of the installer, a blank after the eighth item of the first four.
    EXPECT_EQ(FormatPointerRoutine(kStandardPointerRoutine),
              "B8,00,00,BB,00,00,B9,00, 00,BA,00,00,CD,00,06,56\r\n"
              "B8,00,00,8E,C0,B8,00,00, 8B,F0,26,88,0C,26,88,6C\r\n"
              "01,B8,00,00,8E,C0,B8,00, 00,8B,F0,26,88,14,26,88\r\n"
              "74,01,B8,00,00,8E,C0,B8, 00,00,8B,F0,26,88,1C,26\r\n"
              "88,7C,01,5E,07,CB\r\n");
    struct Case {
        const char* name;
        std::string text;
        uint8_t first;
    } cases[] = {
        {"as the installer writes it", FormatPointerRoutine(kStandardPointerRoutine), 0xB8},
        {"lower case", ItemsWith(0, "b8"), 0xB8},
        {"one digit and a blank before it", ItemsWith(0, " 7"), 0x07},
        {"in quotes", ItemsWith(0, "\"cb\""), 0xCB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFormReader reader(c.text);
        const PointerRoutine routine = ReadPointerRoutine(reader);
        EXPECT_EQ(routine[0], c.first);
        EXPECT_TRUE(
            std::equal(routine.begin() + 1, routine.end(), kStandardPointerRoutine.begin() + 1));
    }
}

TEST(PointerRoutineFile, RefusesWhatIsOutsideTheFormat) {
    std::string too_few = FormatPointerRoutine(kStandardPointerRoutine);
    too_few.resize(too_few.rfind(','));
    struct Case {
        const char* name;
        std::string text;
        ErrorCode error;
    } cases[] = {
        {"empty", "", ErrorCode::InputPastEnd},
        {"69 items", too_few, ErrorCode::InputPastEnd},
        {"not hexadecimal", ItemsWith(3, "XY"), ErrorCode::IllegalFunctionCall},
        {"more than FF", ItemsWith(3, "100"), ErrorCode::IllegalFunctionCall},
        {"negative", ItemsWith(3, "-1"), ErrorCode::IllegalFunctionCall},
        {"an empty item", ItemsWith(3, ""), ErrorCode::IllegalFunctionCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFormReader reader(c.text);
        EXPECT_EQ(ErrorOf([&] { LoadPointerRoutine(reader); }), c.error);
    }
}

TEST(PointerRoutine, LoadingWritesTheDataAddressesLowByteFirst) {
    const PointerRoutine routine = LoadedRoutine();
    auto word = [&routine](size_t position) { // positions count from 1
        return routine[position - 1] | (routine[position] << 8);
    };
    for (size_t position : {18, 35, 52}) {
        EXPECT_EQ(word(position), kPointerDataSegment) << position;
    }
    EXPECT_EQ(word(23), kPointerXOffset);
    EXPECT_EQ(word(40), kPointerYOffset);
    EXPECT_EQ(word(57), kPointerButtonsOffset);
}

TEST(PointerRoutine, EachCallPatchesItsValuesAndTheDriverGetsThem) {
    test::MachineFixture pc;
    pc.machine->SetVideoMode(VideoMode::Graphics);
    PointerRoutine routine = LoadedRoutine();
    PointerValues values;
    MouseCall(*pc.machine, routine, values, 51, 7, 0, 10, 300);
    MouseCall(*pc.machine, routine, values, 51, 8, 0, 5, 150);
    MouseCall(*pc.machine, routine, values, 51, 4, 0, 0x123, 77);
    EXPECT_EQ(routine[1] | (routine[2] << 8), 4);     // AX at 2-3
    EXPECT_EQ(routine[7] | (routine[8] << 8), 0x123); // CX at 8-9
    EXPECT_EQ(routine[10] | (routine[11] << 8), 77);  // DX at 11-12
    EXPECT_EQ(routine[13], 51);                       // the interrupt at 14
    const MouseState& mouse = pc.machine->State().mouse;
    EXPECT_EQ(mouse.min_x, 10);
    EXPECT_EQ(mouse.max_x, 300);
    EXPECT_EQ(mouse.min_y, 5);
    EXPECT_EQ(mouse.max_y, 150);
    EXPECT_EQ(mouse.x.load(), 291); // 0x123, inside the range
    EXPECT_EQ(mouse.y.load(), 77);
    // After function 4 the values hold CX, DX and BX as passed, until the next function 3.
    EXPECT_EQ(values.PointerX, 0x123);
    EXPECT_EQ(values.PointerY, 77);
    EXPECT_EQ(values.PointerButtons, 0);
    MouseCall(*pc.machine, routine, values, 51, 3, 0, 0, 0);
    EXPECT_EQ(values.PointerX, 291);
    EXPECT_EQ(values.PointerY, 77);
}

// What the bytes say decides where the results land: with the offsets of PointerX and PointerY
// exchanged, the driver's x arrives in PointerY.
TEST(PointerRoutine, TheStoresOfTheRoutineDecideWhereTheResultsLand) {
    test::MachineFixture pc;
    pc.machine->SetVideoMode(VideoMode::Graphics);
    PointerRoutine routine = LoadedRoutine();
    std::swap(routine[22], routine[39]);
    PointerValues values;
    MouseCall(*pc.machine, routine, values, 51, 4, 0, 40, 60);
    EXPECT_EQ(values.PointerX, 60);
    EXPECT_EQ(values.PointerY, 40);
}

TEST(PointerRoutine, BytesThatAreNotSuchARoutineAreIllegalFunctionCalls) {
    struct Case {
        const char* name;
        size_t position; // from 1
        uint8_t byte;
    } cases[] = {
        {"an unknown instruction", 1, 0x90},
        {"mov es from another register", 21, 0xC3},
        {"a store outside the data segment", 23, 0x40},
        {"a store without its ES prefix", 27, 0x06},
        {"a pop without its push", 16, 0x26},
        {"no far return", 70, 0x06},
        {"a return with words still pushed", 68, 0xCB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRoutine routine = LoadedRoutine();
        routine[c.position - 1] = c.byte;
        EXPECT_EQ(ErrorOf([&] { CheckPointerRoutine(routine); }), ErrorCode::IllegalFunctionCall);
        test::MachineFixture pc;
        PointerValues values;
        EXPECT_EQ(ErrorOf([&] { MouseCall(*pc.machine, routine, values, 51, 3, 0, 0, 0); }),
                  ErrorCode::IllegalFunctionCall);
    }
    // Loading runs the routine once, so such bytes in maus.dat are refused while it is read.
    PointerRoutine bad = kStandardPointerRoutine;
    bad[0] = 0x90;
    WriteFormReader reader(FormatPointerRoutine(bad));
    EXPECT_EQ(ErrorOf([&] { LoadPointerRoutine(reader); }), ErrorCode::IllegalFunctionCall);
}

TEST(PointerRoutine, AnotherInterruptThanTheMouseDriversIsRefused) {
    test::MachineFixture pc;
    PointerRoutine routine = LoadedRoutine();
    PointerValues values;
    EXPECT_EQ(ErrorOf([&] { MouseCall(*pc.machine, routine, values, 0x21, 3, 0, 0, 0); }),
              ErrorCode::IllegalFunctionCall);
}

} // namespace
} // namespace korvex
