#pragma once

#include "support/ChildProcess.h"

namespace tarn::test {

// The link tests' peer program, tarn_link_peer.
class PeerProcess : public ChildProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& arguments)
        : ChildProcess(TARN_LINK_PEER, arguments) {}
};

} // namespace tarn::test
