#pragma once
// The values a statement binds and reads, and the one error type of the database layer.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace core {

// What() is the engine's own message text (or the program's, where the program refuses).
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
};

struct Timestamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    bool operator==(const Timestamp&) const = default;
};

struct Null {};

// A bound value. Whole numbers (CNP, ID_MA, counts) are 64-bit, amounts are doubles: the
// driver stores free text bound to a numeric column as 0, so text is never used for numbers.
using Value = std::variant<Null, std::int64_t, double, std::string, Date, Timestamp>;

} // namespace core
