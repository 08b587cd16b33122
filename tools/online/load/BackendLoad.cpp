// Simulated players against a backend on this machine: each logs in, uploads
// three level results (a query, then a create) and reads a level's friends'
// leaderboard, all at once; then each checks that its three results are there.
// Bounded in players and time. Prints requests per second, the 50th and 99th
// percentile latency and whether anything was lost.
//   sugartide-backend-load --accounts FILE [--friends K] [--seconds S]
// The server comes from SUGARTIDE_BACKEND_SERVER (and _APP_ID, _REST_KEY); it
// must be on 127.0.0.1: this tool sends to nothing else.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "game/online/BackendClient.h"
#include "game/services/ServiceSettings.h"

using namespace st;
using Clock = std::chrono::steady_clock;

namespace {

// One simulated player and its place in the script. It has at most one request in flight: task is
// set by send and reset once its answer is taken, so an empty task means nothing to wait for.
struct Player {
    std::string id, token;
    std::unique_ptr<BackendClient> client;
    int step = 0;
    BackendTask task;
    Clock::time_point sent;
    int failures = 0;
    bool done = false;
};

// The step numbers in next and order are derived from this, as is the number of results the last
// check expects.
constexpr int kLevels = 3;

}  // namespace

int main(int argc, char** argv) {
    std::string accountsFile;
    int friends = 5;
    int seconds = 120;
    // Options are read in pairs, so a last option without a value is ignored, and an unknown one
    // is skipped together with its value. Text that is not a number reads as 0: no friends, or 1
    // second after the clamp.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--accounts")
            accountsFile = argv[i + 1];
        else if (a == "--friends")
            friends = std::max(0, std::atoi(argv[i + 1]));
        else if (a == "--seconds")
            seconds = std::clamp(std::atoi(argv[i + 1]), 1, 600);
    }
    const ServiceSettings s = ServiceSettings::Load({});
    const BackendSettings settings{s.backendServer, s.backendAppId, s.backendRestKey};
    if (settings.server.rfind("http://127.0.0.1:", 0) != 0) {
        std::fprintf(stderr, "the load test runs against a server on 127.0.0.1 only\n");
        return 2;
    }
    std::ifstream in(accountsFile);
    // With exceptions off, a missing or malformed file gives a discarded value, which is no object
    // and so ends in the message below.
    const nlohmann::json accounts = nlohmann::json::parse(in, nullptr, false);
    if (!accounts.is_object() || accounts.empty()) {
        std::fprintf(stderr, "no accounts in %s\n", accountsFile.c_str());
        return 2;
    }
    std::vector<Player> players;
    for (const auto& [id, token] : accounts.items()) {
        Player p;
        p.id = id;
        p.token = token.get<std::string>();
        // A client of its own for each player, because next reads the logged-in user from it.
        p.client = std::make_unique<BackendClient>(settings, 10000);
        players.push_back(std::move(p));
    }
    std::vector<double> latencies;
    int requests = 0;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    auto send = [&](Player& p, BackendTask task) {
        p.task = std::move(task);
        p.sent = Clock::now();
        ++requests;
    };
    // Steps: 0 login; 1..3 query level n; 4..6 create level n; 7 leaderboard; 8 check; 9 done.
    auto next = [&](size_t index) {
        Player& p = players[index];
        BackendClient& c = *p.client;
        const std::string user = c.UserId();
        const int step = p.step;
        if (step == 0)
            return send(p, c.LoginWithAuthData("facebook", {{"id", p.id}, {"access_token", p.token}}));
        if (step >= 1 && step <= kLevels)
            return send(
                p, c.Query("FBUserScore",
                           BackendQuery().EqualToPointer("userid", "_User", user).EqualTo("level", step)));
        // Step 5, for example, creates level 2 with score 2000. The query before it only adds
        // load: its rows are not looked at, only whether it succeeded.
        if (step <= 2 * kLevels) {
            const int level = step - kLevels;
            return send(p, c.Create("FBUserScore", {{"userid", BackendPointer("_User", user)},
                                                    {"level", level},
                                                    {"score", 1000 * level},
                                                    {"stars", 1},
                                                    {"fbID", p.id},
                                                    {"ACL", OwnerWriteAcl(user)}}));
        }
        if (step == 2 * kLevels + 1) {
            std::vector<std::string> ids = {p.id};
            // The friends are the next players in the list, wrapping at its end. With 3 players
            // and 5 friends, player 0 asks for 1, 2, 0, 1, 2 besides itself, so ids may repeat.
            for (int f = 1; f <= friends; ++f) ids.push_back(players[(index + f) % players.size()].id);
            return send(p, c.Query("FBUserScore", BackendQuery()
                                                      .ContainedIn("fbID", ids)
                                                      .EqualTo("level", 1)
                                                      .OrderBy("score", false)
                                                      .Include("userid")
                                                      .Limit(5)));
        }
        if (step == 2 * kLevels + 2)
            return send(p, c.Query("FBUserScore", BackendQuery().EqualToPointer("userid", "_User", user)));
        // Past the last step nothing is sent, and the main loop counts the player as finished.
        p.done = true;
    };
    // Create steps go after their query: reorder 1..6 as query1, create1, query2, ...
    auto order = [](int i) {
        // With three levels, positions 1 to 6 become steps 1, 4, 2, 5, 3, 6; login, leaderboard
        // and check keep their numbers.
        if (i >= 1 && i <= 2 * kLevels) return (i % 2) ? (i + 1) / 2 : kLevels + i / 2;
        return i;
    };
    // How far each player is in running order; Player::step holds the step that order makes of it.
    std::vector<int> position(players.size(), 0);
    int lost = 0;
    for (size_t i = 0; i < players.size(); ++i) next(i);
    size_t finished = 0;
    while (finished < players.size() && Clock::now() < deadline) {
        for (size_t i = 0; i < players.size(); ++i) {
            Player& p = players[i];
            if (p.done || !p.task || !p.task->IsCompleted()) continue;
            // Measured when this loop notices the answer, so the polling delay is included. Failed
            // requests count too, as this comes before the check of ok.
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - p.sent).count());
            const BackendAnswer answer = p.task->Result();
            p.task.reset();
            if (!answer.ok) {
                ++p.failures;
                // A failure ends this player's script. It counts as finished, so the loop need not
                // wait for the deadline, and it never reaches the check that feeds lost.
                p.done = true;
                ++finished;
                std::fprintf(stderr, "player %s step %d: %s\n", p.id.c_str(), p.step, answer.error.c_str());
                continue;
            }
            // Any number of rows other than three counts, more as well as fewer, so the accounts
            // must start without results of their own.
            if (p.step == 2 * kLevels + 2 && answer.Results().size() != size_t(kLevels)) ++lost;
            ++position[i];
            p.step = order(position[i]);
            next(i);
            if (p.done) ++finished;
        }
        // Keeps the polling from occupying a whole core beside the server being measured.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double q) {
        // Takes the element at q times the count, rounded down. With 10 latencies p50 is index 5,
        // the sixth smallest, and p99 is index 9, the largest.
        return latencies.empty() ? 0.0
                                 : latencies[std::min(latencies.size() - 1, size_t(q * latencies.size()))];
    };
    int failed = 0;
    for (const Player& p : players) failed += p.failures;
    // Players still in the middle of their script when the deadline passed.
    const int unfinished = int(players.size() - finished);
    std::printf("players: %zu, requests: %d in %.2f s, %.0f requests/s\n", players.size(), requests, elapsed,
                requests / elapsed);
    std::printf("latency: p50 %.1f ms, p99 %.1f ms\n", percentile(0.50), percentile(0.99));
    std::printf("failed requests: %d, unfinished players: %d, players missing results: %d\n", failed,
                unfinished, lost);
    const bool ok = failed == 0 && unfinished == 0 && lost == 0;
    std::printf("%s\n", ok ? "nothing lost" : "SOMETHING WAS LOST");
    return ok ? 0 : 1;
}
