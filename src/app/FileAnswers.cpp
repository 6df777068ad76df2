#include "app/FileAnswers.h"

#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarn {

FileAnswers FileAnswers::load(const std::string& path) {
    FileAnswers result;
#if defined(__unix__) || defined(__APPLE__)
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        result.problem = "it cannot be read";
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.problem = "it is not a regular file";
        return result;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        result.problem = "it must belong to this user and be writable by no one else";
        return result;
    }
#else
    result.problem = "answers are not taken on this system";
    return result;
#endif
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.problem = "it cannot be read";
        return result;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result.answers.push_back(line);
    }
    return result;
}

} // namespace tarn
