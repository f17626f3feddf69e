/*
 * Passes keys from a writer to a reader through a ring buffer in the keyboard state. Head and tail
 * keep counting up and are reduced only to pick a slot, so equal counts mean empty and their
 * difference is the fill.
 */
#include "platform/input/keyboard.h"

namespace korvex {

bool PushKey(KeyboardState& keyboard, uint16_t key) {
    uint32_t tail = keyboard.tail.load(std::memory_order_relaxed);
    uint32_t head = keyboard.head.load(std::memory_order_acquire);
    if (tail - head >= kKeyBufferSize) {
        return false;
    }
    keyboard.keys[tail % kKeyBufferSize] = key;
    // Stored after the slot, with release, so a reader that acquires this tail also sees the key.
    keyboard.tail.store(tail + 1, std::memory_order_release);
    return true;
}

std::optional<uint16_t> TakeKey(KeyboardState& keyboard) {
    uint32_t head = keyboard.head.load(std::memory_order_relaxed);
    if (head == keyboard.tail.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    uint16_t key = keyboard.keys[head % kKeyBufferSize];
    keyboard.head.store(head + 1, std::memory_order_release);
    return key;
}

bool KeyWaiting(const KeyboardState& keyboard) {
    return keyboard.head.load(std::memory_order_acquire) !=
           keyboard.tail.load(std::memory_order_acquire);
}

std::string KeyText(uint16_t key) {
    char low = static_cast<char>(key & 0xFF);
    if (low != '\0') {
        return std::string(1, low);
    }
    // Up (0x4800) becomes a NUL and 'H'.
    return std::string{'\0', static_cast<char>(key >> 8)};
}

} // namespace korvex
