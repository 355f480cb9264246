#pragma once

#include <string>

namespace rv {

/// The full path of a file shipped beside the program; an absolute path stays as it is.
std::string dataPath(const std::string& relative);
bool fileExists(const std::string& path);
/// Throws when the file can't be read.
std::string readFile(const std::string& path);
/// The application's folder among the user's data.
std::string userDataFolder(const std::string& application);

/// Loads a module file for the rest of the run and gives one of its symbols; throws, naming the
/// file, when it can't.
void* loadModuleSymbol(const std::string& path, const char* symbol);

} // namespace rv
