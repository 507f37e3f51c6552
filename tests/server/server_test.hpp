#pragma once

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

}  // namespace hw
