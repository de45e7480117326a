/*
 * Proves a file-backed key-value store by reopening it: each test writes through one store object
 * and reads through another on the same path, so an expectation can only be met by what reached
 * the file. The path lies in a temporary folder owned by the fixture.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/key_value_store.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

struct Store : testing::Test {
    support::TempFolder folder;
    std::filesystem::path file = folder.path() / "store";
};

TEST_F(Store, KeepsValuesWithTheirTypes) {
    {
        KeyValueStore store(file);
        store.set("flag", true);
        store.set("number", -7);
        store.set("text", std::string("42"));
    }
    const KeyValueStore store(file);
    EXPECT_EQ(store.find("flag"), KeyValueStore::Value(true));
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_EQ(store.getInt("number"), -7);
    EXPECT_EQ(store.getString("text"), "42");
    EXPECT_FALSE(store.getBool("unset"));
}

TEST_F(Store, AKillLosesNoFinishedWrite) {
    for (const int killAfter : {1, 40, 1500}) {
        std::array<int, 2> pipeEnds{};
        ASSERT_EQ(pipe(pipeEnds.data()), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            KeyValueStore store(file);
            for (int count = 1;; ++count) {
                store.set("count", count);
                if (write(pipeEnds[1], &count, sizeof count) < 0) _exit(1);
            }
        }
        // Without this the parent would itself keep the pipe open for writing, and the read loop
        // would never see its end after the child dies.
        close(pipeEnds[1]);
        int finished = 0;
        while (read(pipeEnds[0], &finished, sizeof finished) > 0) {
            if (finished == killAfter) kill(writer, SIGKILL);
        }
        close(pipeEnds[0]);
        waitpid(writer, nullptr, 0);
        // The child may die between storing 41 and reporting it, so the file can be ahead of the
        // last report but not behind it.
        EXPECT_GE(KeyValueStore(file).getInt("count"), finished);
    }
}

TEST_F(Store, AnUnreadableFileIsSetAside) {
    const std::string garbage(500, 'x');
    std::ofstream(file) << garbage;
    KeyValueStore(file).set("fresh", 1);

    EXPECT_EQ(KeyValueStore(file).getInt("fresh"), 1);
    std::string kept;
    std::ifstream(file.string() + ".damaged") >> kept;
    EXPECT_EQ(kept, garbage);
}

}  // namespace
}  // namespace engine
