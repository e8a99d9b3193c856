#include <cstdio>

#include <unistd.h>

#include "platform/platform.h"

namespace qm::platform {

// No shell is involved: the arguments reach the new program exactly as given.
void replace_process(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    if (argv.empty()) argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    execv(program.c_str(), argv.data());
}

}  // namespace qm::platform
