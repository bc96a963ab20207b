// Feedback: the body checks, what is sent, and the rate limit.
#include "service/feedback.hpp"
#include "service_test_fixture.hpp"

namespace pelmora::testing {
namespace {

// Checks the feedback command from its body rules through the request it sends to the texts it
// returns. Each test goes through send(), which builds the arguments, and reads the outcome from
// the reply or from the log of service_. Accepted feedback returns "null", whatever the service
// wrote back.
class FeedbackTest : public ServiceTest {
protected:
    // body_json is pasted in as a JSON value, so the caller supplies its quotes, and extra must
    // start with a comma: "ok" with an accessToken gives {"body":"ok","accessToken":"tok"}.
    CommandReply send(const std::string& body_json, const std::string& extra = "") {
        return call("submit_feedback", R"({"body":)" + body_json + extra + "}");
    }
};

std::string repeat(const std::string& piece, size_t count) {
    std::string out;
    for (size_t index = 0; index < count; ++index) out += piece;
    return out;
}

TEST_F(FeedbackTest, TheBodyIsCheckedBeforeAnything) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;  // "null" or the error text
    };
    // 2500 spaces break both rules but report the empty one, so that check runs first. The limit
    // counts characters, not bytes: 2000 é are 4000 bytes and pass. It also counts untrimmed text:
    // 1990 + 20 = 2010 is refused.
    const Case cases[] = {
        {"white space only", " \\n\\t\u3000", "feedback body cannot be empty"},
        {"long white space is empty first", repeat(" ", 2500), "feedback body cannot be empty"},
        {"2000 characters of two bytes", repeat("é", 2000), "null"},
        {"2001 characters", repeat("a", 2001), "feedback body must be 2000 characters or fewer"},
        {"trailing spaces count", repeat("a", 1990) + repeat(" ", 20), "feedback body must be 2000 characters or fewer"},
    };
    for (const auto& c : cases) {
        auto reply = send("\"" + c.body + "\"");
        EXPECT_EQ(reply.body, c.expected) << c.name;
    }
    // Only the case of 2000 characters passes, so a single request shows that the refused ones
    // never left.
    EXPECT_EQ(service_.requests().size(), 1u);
}

TEST_F(FeedbackTest, SendsTheUntrimmedBodyWithTheSystemAndTheManuscriptCount) {
    ASSERT_TRUE(send(R"(" Love it \"really\" ")").ok);
    // The two rows have different user_sub values, and the count sent next is 2, so it covers all
    // manuscripts and not one user's.
    sql("INSERT INTO manuscripts (id, title, user_sub) VALUES ('a', 'A', 'w1'), ('b', 'B', 'w2')");
    ASSERT_TRUE(send(R"("ok")", R"(,"accessToken":"tok")").ok);

    auto sent = service_.requests_to(FakeRoute::Feedback);
    ASSERT_EQ(sent.size(), 2u);
    const std::string os = service::operating_system_name();
    // The whole body is compared, so member order counts too, and the outer spaces of the text
    // must survive.
    EXPECT_EQ(sent[0].body, R"({"body":" Love it \"really\" ","app_version":"0.1.0","os":")" + os +
                                R"(","manuscript_count":0})");
    EXPECT_FALSE(sent[0].has_header("Authorization"));
    EXPECT_EQ(sent[1].body, R"({"body":"ok","app_version":"0.1.0","os":")" + os + R"(","manuscript_count":2})");
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer tok");
    EXPECT_EQ(sent[1].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[1].target, "/v1/feedback");
}

TEST_F(FeedbackTest, RepliesAreJudged) {
    ScriptedReply dropped;
    dropped.drop_connection = true;
    // Success is judged by status alone, so a body that is not JSON still gives "null". A 429
    // becomes the fixed text rate_limited, without number or body, unlike the balance command.
    const std::pair<ScriptedReply, std::string> cases[] = {
        {json_reply(201, R"({"id":1})"), "null"},
        {json_reply(204, ""), "null"},
        {json_reply(200, "not json at all"), "null"},
        {json_reply(429, R"({"retry_after":60})"), "rate_limited"},
        {json_reply(500, "oops"), "backend error 500: oops"},
    };
    for (const auto& [scripted, expected] : cases) {
        service_.script(FakeRoute::Feedback, {scripted});
        EXPECT_EQ(send(R"("hello")").body, expected) << scripted.status;
    }
    // Kept out of the table because only the start of this error text is fixed.
    service_.script(FakeRoute::Feedback, {dropped});
    EXPECT_TRUE(send(R"("hello")").body.starts_with("backend unreachable: "));
}

}  // namespace
}  // namespace pelmora::testing
