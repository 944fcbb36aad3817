#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// An error the program raises with its own text (UTF-8). What escapes an event handler is shown in the
// application's general error box, and the program goes on.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const std::string &text) : std::runtime_error(text) {}
};

// Replaces the first "%s" of a message pattern with an argument ("写 %s 失败").
std::string formatMessage(std::string_view pattern, std::string_view argument);

// Replaces the first "%d" of a message pattern with a number ("列表索引越界 (%d)").
std::string formatMessage(std::string_view pattern, long long number);
