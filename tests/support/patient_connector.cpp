/*
 * Wraps a TLS link so that a poll sleeps while the link is connecting or a request is unanswered.
 * Sending raises the count of unanswered requests, and polling lowers it.
 */
#include "support/patient_connector.hpp"

#include <thread>

#include "platform/base/json.hpp"

namespace hw {
namespace {

using namespace std::chrono_literals;

class PatientLink final : public Link {
public:
    explicit PatientLink(std::unique_ptr<Link> link) : link_(std::move(link)) {}
    void send(std::string message) override {
        ++unanswered_;
        link_->send(std::move(message));
    }
    LinkNews poll() override {
        LinkNews news = link_->poll();
        // has() counts as 1 or 0, so a message without an "id" leaves the count as it is.
        for (const std::string& message : news.messages) unanswered_ -= Json::parse(message).has("id");
        if (unanswered_ > 0 || news.state == LinkState::Connecting) std::this_thread::sleep_for(17ms);
        return news;
    }

private:
    std::unique_ptr<Link> link_;
    int unanswered_ = 0;
};

}  // namespace

std::unique_ptr<Link> PatientConnector::connect() {
    return std::make_unique<PatientLink>(tls_.connect());
}

}  // namespace hw
