#pragma once

#include "base/AppError.h"

#include <functional>
#include <string>

// The text of the error the action raises; "no error" when it raises none.
inline std::string errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &error) {
        return error.what();
    }
    return "no error";
}
