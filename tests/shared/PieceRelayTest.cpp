#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "shared/PieceRelay.h"

namespace tarn {
namespace {

// Many more pieces than buffers go round: they arrive whole and in order, and a taker that
// stops part-way releases a maker that waits for a buffer, which then learns it was refused.
TEST(PieceRelay, PiecesArriveInOrderAndAStopReleasesAWaitingMaker) {
    for (const int stopAfter : {-1, 1, 3}) {
        PieceRelay relay(16, 2);
        int refusedAt = -1;
        std::thread maker([&] {
            char* buffer = relay.firstBuffer();
            for (int i = 0; i < 50; ++i) {
                const std::string text = "piece " + std::to_string(i);
                std::memcpy(buffer, text.data(), text.size());
                buffer = relay.handOver(buffer, text.size());
                if (buffer == nullptr) {
                    refusedAt = i;
                    break;
                }
            }
            relay.finish();
        });
        int taken = 0;
        std::string_view piece;
        while (relay.next(piece)) {
            EXPECT_EQ(piece, "piece " + std::to_string(taken)) << stopAfter;
            if (++taken == stopAfter) {
                relay.stop();
                break;
            }
        }
        maker.join();
        if (stopAfter < 0) {
            EXPECT_EQ(taken, 50);
            EXPECT_EQ(refusedAt, -1);
        } else {
            EXPECT_EQ(taken, stopAfter);
            // At most the two buffers were handed over beyond what was taken.
            EXPECT_GE(refusedAt, stopAfter);
            EXPECT_LE(refusedAt, stopAfter + 2);
        }
    }
}

} // namespace
} // namespace tarn
