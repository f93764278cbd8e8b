#pragma once

#include <signal.h>
#include <sys/resource.h>

// While alive, files this process writes cannot grow beyond `bytes`: writes past it come up
// short, as on a full disk (which also holds for root, unlike a read-only folder).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &m_savedAction);
        getrlimit(RLIMIT_FSIZE, &m_savedLimit);
        rlimit limit = m_savedLimit;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    bool active() const { return m_active; }

private:
    struct sigaction m_savedAction = {};
    rlimit m_savedLimit = {};
    bool m_active = false;
};
