/*
 * Finds and reads files and loads modules. Shipped files are looked up from the program's own
 * folder and user data by the XDG rules; reading and loading throw with the path in the message,
 * while the existence check turns errors into false.
 */
#include "runtime/data/Files.h"

#include "runtime/core/Text.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace rv {

namespace fs = std::filesystem;

std::string dataPath(const std::string& relative) {
    // Worked out once, on the first call; the current folder serves when SDL knows no base path.
    static const fs::path folder = [] {
        const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
        return fs::path(base ? base.get() : ".");
    }();
    return folder / relative;
}

bool fileExists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::string readFile(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    std::string content;
    char block[16384];
    // A file that didn't open skips the loop and is reported below.
    while (file && !std::feof(file.get()) && !std::ferror(file.get()))
        content.append(block, std::fread(block, 1, sizeof block, file.get()));
    if (!file || std::ferror(file.get()))
        throw std::runtime_error(format("{}: {}", path, std::strerror(errno)));
    return content;
}

std::string userDataFolder(const std::string& application) {
    // A relative XDG_DATA_HOME is ignored, as the standard asks.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return fs::path(data) / application;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share" / application;
}

void* loadModuleSymbol(const std::string& path, const char* symbol) {
    // Never unloaded, since the symbol handed out points into the module.
    void* module = SDL_LoadObject(path.c_str());
    void* found = module ? SDL_LoadFunction(module, symbol) : nullptr;
    if (!found)
        throw std::runtime_error(format("{}: {}", path, SDL_GetError()));
    return found;
}

} // namespace rv
