// Windows: the C runtime joins the argument list into one command line without quoting, and the
// new program splits it again; an argument with a blank (a program under "Program Files") would
// come back in pieces. Each argument is quoted the way the runtime splits it, and everything
// travels as UTF-16 so that no name is squeezed through the ANSI code page.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <process.h>

#include <cstdio>

#include "platform/platform.h"

namespace qm::platform {

namespace {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Backslashes are literal except in front of a quote, where they must be doubled.
std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(2 * backslashes, L'\\');
    out.push_back(L'"');
    return out;
}

}  // namespace

void replace_process(const std::string& program, const std::vector<std::string>& arguments) {
    const std::wstring path = wide(program);
    std::vector<std::wstring> args;
    for (const std::string& a : arguments)
        args.push_back(quoted(wide(a)));
    if (args.empty()) args.push_back(quoted(path));
    std::vector<const wchar_t*> argv;
    for (const std::wstring& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    std::fflush(stdout);
    _wexecv(path.c_str(), argv.data());
}

}  // namespace qm::platform
