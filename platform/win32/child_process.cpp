#include "platform/win32/child_process.h"

#include "platform/win32/windows_text.h"

namespace cogo::platform::win32 {
namespace {

// The rule of the C library's argument splitter: backslashes count only before a quote, so
// those are doubled, and the quote itself escaped.
void append_quoted(std::wstring& out, const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        out += word;
        return;
    }
    out += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
}

// An inheritable copy of a handle, for the child; null stays null.
HANDLE inheritable(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return nullptr;
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), h, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS))
        return nullptr;
    return copy;
}

}  // namespace

std::wstring command_line_of(const std::vector<std::string>& words) {
    std::wstring line;
    for (const std::string& word : words) {
        if (!line.empty()) line += L' ';
        append_quoted(line, wide(word));
    }
    return line;
}

HANDLE start_child(const std::vector<std::string>& words, HANDLE input, HANDLE output,
                   HANDLE error) {
    if (words.empty()) return nullptr;
    HANDLE handles[3] = {inheritable(input), inheritable(output), inheritable(error)};
    HANDLE listed[3];
    DWORD count = 0;
    for (HANDLE h : handles)
        if (h) listed[count++] = h;

    // Only the three standard handles go to the child: no file of the run.
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> storage(size);
    auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    bool listed_ok = ::InitializeProcThreadAttributeList(attributes, 1, 0, &size) &&
                     ::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                 listed, count * sizeof(HANDLE), nullptr, nullptr);

    STARTUPINFOEXW start{};
    start.StartupInfo.cb = sizeof start;
    start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    start.StartupInfo.hStdInput = handles[0];
    start.StartupInfo.hStdOutput = handles[1];
    start.StartupInfo.hStdError = handles[2];
    if (listed_ok) start.lpAttributeList = attributes;
    std::wstring line = command_line_of(words);
    PROCESS_INFORMATION process{};
    BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                    listed_ok ? EXTENDED_STARTUPINFO_PRESENT : 0, nullptr, nullptr,
                                    &start.StartupInfo, &process);
    DWORD failure = started ? ERROR_SUCCESS : ::GetLastError();
    if (listed_ok) ::DeleteProcThreadAttributeList(attributes);
    for (HANDLE h : handles)
        if (h) ::CloseHandle(h);
    if (!started) {
        ::SetLastError(failure);  // for the caller: not found, or not startable
        return nullptr;
    }
    ::CloseHandle(process.hThread);
    return process.hProcess;
}

}  // namespace cogo::platform::win32
