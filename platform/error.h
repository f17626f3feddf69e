#pragma once

// The classic BASIC run-time error numbers, which ZUL's error screen shows, and the two ways
// they travel: as a value from platform calls that can fail for reasons of the host, and as an
// exception inside the programs, caught in one handler per program.

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace korvex {

enum class ErrorCode : int {
    None = 0,
    IllegalFunctionCall = 5,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

inline int ErrorNumber(ErrorCode code) {
    return static_cast<int>(code);
}

// A run-time error of a program: what BASIC would raise and an error handler would catch.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(ErrorCode code, const std::string& what = {})
        : std::runtime_error(what.empty() ? "error " + std::to_string(ErrorNumber(code)) : what),
          m_code(code) {}
    ErrorCode Code() const { return m_code; }

private:
    ErrorCode m_code;
};

// The result of a platform call that can fail: a value or the error number.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(ErrorCode code) : m_value(code) {}
    bool Ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return Ok(); }
    ErrorCode Error() const { return Ok() ? ErrorCode::None : std::get<ErrorCode>(m_value); }
    const T& Value() const& { return std::get<T>(m_value); }
    T& Value() & { return std::get<T>(m_value); }
    T&& Value() && { return std::get<T>(std::move(m_value)); }
    // The value, or the error raised as a run-time error.
    T&& OrRaise() && {
        if (!Ok()) {
            throw RunTimeError(Error());
        }
        return std::get<T>(std::move(m_value));
    }

private:
    std::variant<T, ErrorCode> m_value;
};

// A platform call that can fail and gives nothing back on success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(ErrorCode code) : m_code(code) {}
    bool Ok() const { return m_code == ErrorCode::None; }
    explicit operator bool() const { return Ok(); }
    ErrorCode Error() const { return m_code; }
    void OrRaise() const {
        if (!Ok()) {
            throw RunTimeError(m_code);
        }
    }

private:
    ErrorCode m_code = ErrorCode::None;
};

} // namespace korvex
