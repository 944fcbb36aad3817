/*
 * Fills a message pattern by replacing only the first placeholder. A pattern without one comes
 * back unchanged, and any later placeholders stay literal.
 */
#include "base/AppError.h"

namespace {

std::string replaceFirst(std::string_view pattern, std::string_view placeholder, std::string_view argument)
{
    std::string text(pattern);
    const auto pos = text.find(placeholder);
    if (pos != std::string::npos)
        text.replace(pos, placeholder.size(), argument);
    return text;
}

} // namespace

std::string formatMessage(std::string_view pattern, std::string_view argument)
{
    return replaceFirst(pattern, "%s", argument);
}

std::string formatMessage(std::string_view pattern, long long number)
{
    // For example, pattern "列表索引越界 (%d)" with 9 gives "列表索引越界 (9)".
    return replaceFirst(pattern, "%d", std::to_string(number));
}
