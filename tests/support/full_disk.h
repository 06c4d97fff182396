#pragma once
// A disk that fills up after `bytes`, as a file size limit in a forked child: `write` runs there
// and reports the message its failure gave. True when the child ended with that message starting
// with "PATH: cannot write the file (", the refusal every writer gives.
#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rt_test {

// `write` returns false with its error when the write failed, as the writers do.
inline bool refused_on_a_full_disk(const std::string& path, rlim_t bytes,
                                   const std::function<bool(std::string& error)>& write) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = write(error);
        ::_exit(!ok && error.find(path + ": cannot write the file (") == 0 ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace rt_test
