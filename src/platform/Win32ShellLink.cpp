#include "platform/Win32ShellLink.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>

namespace tarn {

namespace {

// The persistence interface takes wide names; the configuration's are in the ANSI code page.
std::wstring wide(const std::string& text) {
    const int n =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

template <typename T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p != nullptr) {
            p->Release();
        }
    }
};

// Reads one of the link's texts into a buffer of the size the shell works with.
template <typename Get> std::string linkText(Get get) {
    char buffer[MAX_PATH * 4] = {};
    if (FAILED(get(buffer, static_cast<int>(sizeof buffer)))) {
        return {};
    }
    buffer[sizeof buffer - 1] = '\0';
    return std::string(buffer);
}

} // namespace

std::optional<ShellShortcut> Win32ShellLink::read(const std::string& path, bool mayAsk) {
    Released<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link.p)))) {
        return std::nullopt;
    }
    Released<IPersistFile> file;
    if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) ||
        FAILED(file.p->Load(wide(path).c_str(), STGM_READ))) {
        return std::nullopt;
    }
    // Without leave to ask: no window, and at most a second's search (the high word).
    const DWORD flags = mayAsk ? SLR_NOUPDATE : (SLR_NO_UI | SLR_NOUPDATE | (1000u << 16));
    link.p->Resolve(nullptr, flags); // a target not found keeps the stored one

    ShellShortcut s;
    s.targetPath = linkText([&](char* b, int n) { return link.p->GetPath(b, n, nullptr, 0); });
    s.arguments = linkText([&](char* b, int n) { return link.p->GetArguments(b, n); });
    s.workFolder = linkText([&](char* b, int n) { return link.p->GetWorkingDirectory(b, n); });
    s.description = linkText([&](char* b, int n) { return link.p->GetDescription(b, n); });
    int index = 0;
    s.iconPath = linkText([&](char* b, int n) { return link.p->GetIconLocation(b, n, &index); });
    s.iconIndex = s.iconPath.empty() ? 0 : index;
    return s;
}

bool Win32ShellLink::write(const std::string& path, const ShellShortcut& shortcut) {
    Released<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link.p)))) {
        return false;
    }
    if (FAILED(link.p->SetPath(shortcut.targetPath.c_str())) ||
        FAILED(link.p->SetArguments(shortcut.arguments.c_str())) ||
        FAILED(link.p->SetWorkingDirectory(shortcut.workFolder.c_str())) ||
        FAILED(link.p->SetDescription(shortcut.description.c_str()))) {
        return false;
    }
    if (!shortcut.iconPath.empty() &&
        FAILED(link.p->SetIconLocation(shortcut.iconPath.c_str(), shortcut.iconIndex))) {
        return false;
    }
    Released<IPersistFile> file;
    return SUCCEEDED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) &&
           SUCCEEDED(file.p->Save(wide(path).c_str(), TRUE));
}

} // namespace tarn
