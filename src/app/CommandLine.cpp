/*
 * Scans the arguments from left to right and answers the first help or version option with the
 * text to print. A "--" ends the scan, so options after it are ignored; no match, or no arguments
 * at all, gives the default Run with empty text.
 */
#include "app/CommandLine.h"

#ifndef LUMATREL_VERSION
// Fallback for builds that do not define a version, so the version text always has something to
// print.
#define LUMATREL_VERSION "0"
#endif

namespace CommandLine {

namespace {

constexpr const char *kHelp =
    "用法：lumatrel [选项]\n"
    "停靠在屏幕左侧的桌面小助手：文字剪辑、快捷粘贴、网址、系统工具、硬件信息和农历。\n"
    "\n"
    "  -h, --help     显示本帮助并退出\n"
    "  -v, --version  显示版本并退出\n"
    "\n"
    "侧边栏已在运行时，再次启动只会让它弹出。\n";

} // namespace

Result parse(const std::vector<std::string> &arguments)
{
    for (const std::string &argument : arguments) {
        if (argument == "--")
            break;
        // The single-dash long form "-help" is accepted as well.
        if (argument == "-h" || argument == "--help" || argument == "-help")
            return {Action::Help, kHelp};
        if (argument == "-v" || argument == "--version")
            return {Action::Version, std::string("Lumatrel ") + LUMATREL_VERSION + "\n"};
    }
    return {};
}

} // namespace CommandLine
