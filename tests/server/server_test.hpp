#pragma once

#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/base/data_files.hpp"
#include "support/test_server.hpp"
#include "support/world_test.hpp"

namespace hw {

constexpr double kDaySeconds = 24 * 60 * 60;

/// A server with two players, each with one hero.
class ServerTest : public testing::Test {
protected:
    static Json json(std::string_view text) { return Json::parse(text); }

    /// The error text of an event; "null" when it succeeds.
    static std::string errorOf(TestClient& client, std::string key, Json::Members attributes = {}) {
        return client.ask(BackendRequest::event(std::move(key), std::move(attributes))).errorText();
    }
    static bool refuses(TestClient& client, std::string key, Json::Members attributes = {}) {
        return errorOf(client, std::move(key), std::move(attributes)) != "null";
    }
    static Json load(TestClient& client, std::string key, std::string name) {
        return client.event(std::move(key), {{"NickName", name}});
    }

    ErrorWatch errors;
    TestServer server;
    TestClient ann{server, {.userName = "Ann"}};
    TestClient bob{server, {.userName = "Bob"}};
};

inline void PrintTo(const Json& value, std::ostream* out) {
    *out << value.dump();
}

/// Expects what lies between the markers `start` and `end` of docs/server.md to be `made`, and says what to put
/// there when it is not: the docs' tables that the server makes from its settings are held to them so.
inline void expectInServerDocs(std::string_view start, std::string_view end, const std::string& made) {
    std::ifstream file(DataFiles::path("../docs/server.md"));
    std::stringstream docs;
    docs << file.rdbuf();
    const std::string text = docs.str();
    const auto from = text.find(start), to = text.find(end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << "docs/server.md has lost its markers";
    EXPECT_EQ(text.substr(from + start.size(), to - from - start.size()), made)
        << "Put this between the markers of docs/server.md:\n"
        << made;
}

}  // namespace hw
