// Name verification of pending characters: what is sent, how verdicts are
// applied, and which replies are refused with nothing changed.
#include <future>

#include "service_test_fixture.hpp"

namespace pelmora::testing {
namespace {

using namespace std::chrono_literals;

// Runs the verify_pending_characters command against a scripted analysis service and checks both
// its reply and the rows left in the store. A test scripts the HTTP answer first, calls verify(),
// then reads the outcome back with character_state(). The seeded manuscript holds the cases the
// command must tell apart: pending names with and without scene links, pending names with unusable
// snippets, and a name already confirmed. Every test starts from a new core and the same rows, but
// steps within one test share that store.
class PendingCharactersTest : public ServiceTest {
protected:
    // The base SetUp comes first because core() dereferences the started core it creates. The
    // signed-in user matches the user_sub of 'm1'. The snippets of c3 hold a number and those of
    // c4 have text after the array, so both must be sent with an empty context.
    void SetUp() override {
        ServiceTest::SetUp();
        sign_in_as(core(), "writer-1");
        sql(R"(
            INSERT INTO manuscripts (id, title, language_code, user_sub) VALUES ('m1', 'Tide', 'fr', 'writer-1');
            INSERT INTO scenes (id, manuscript_id, position) VALUES ('s1', 'm1', 0);
            INSERT INTO characters (id, manuscript_id, canonical_name, nlp_verified, context_snippets) VALUES
                ('c1', 'm1', 'Élodie', 0, '["Élodie ouvrit la porte.","« Non », dit Élodie."]'),
                ('c2', 'm1', 'Mardi', 0, NULL),
                ('c3', 'm1', 'Gaspard', 0, '["a", 3]'),
                ('c4', 'm1', 'Yvette', 0, '["x"] trailing'),
                ('c5', 'm1', 'Confirmed', 1, NULL);
            INSERT INTO scene_characters (scene_id, character_id) VALUES ('s1', 'c1'), ('s1', 'c2');
        )");
    }

    CommandReply verify() { return call("verify_pending_characters", R"({"manuscriptId":"m1","accessToken":"t"})"); }

    // query_text gives "" when there is no row, which is how a deleted character is recognised.
    // Links are counted separately, so rows left in scene_characters after a deletion would show
    // up as "deleted, links 1".
    std::string character_state(const std::string& id) {
        std::string verified = query_text("SELECT nlp_verified FROM characters WHERE id = '" + id + "'");
        std::string links = query_text("SELECT COUNT(*) FROM scene_characters WHERE character_id = '" + id + "'");
        return verified.empty() ? "deleted, links " + links : "verified " + verified + ", links " + links;
    }
};

TEST_F(PendingCharactersTest, SendsThePendingNamesWithTheirPassagesAndAppliesTheVerdicts) {
    // The three verdicts take different paths: true confirms, false deletes, and "gaspard" differs
    // in case from the stored name, so it must match nothing. Yvette gets no verdict at all.
    service_.script(FakeRoute::NamesVerify,
                    {json_reply(200, R"({"results":{"Élodie":true,"Mardi":false,"gaspard":true},"model":"v2"})")});
    auto reply = verify();
    ASSERT_TRUE(reply.ok) << reply.body;
    // The reply counts confirmed characters only: Élodie is the 1, while the deleted Mardi adds
    // nothing.
    EXPECT_EQ(reply.body, "1");

    auto sent = service_.requests_to(FakeRoute::NamesVerify);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer t");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    // The body is compared as text, so the order of keys and candidates is fixed too. The
    // confirmed c5 must not appear among the candidates.
    EXPECT_EQ(sent[0].body,
              R"({"language":"fr","candidates":[)"
              R"({"name":"Élodie","context":["Élodie ouvrit la porte.","« Non », dit Élodie."]},)"
              R"({"name":"Mardi","context":[]},{"name":"Gaspard","context":[]},{"name":"Yvette","context":[]}]})");

    EXPECT_EQ(character_state("c1"), "verified 1, links 1");
    // Confirming a character leaves its stored snippets as they were.
    EXPECT_EQ(query_text("SELECT context_snippets FROM characters WHERE id = 'c1'"),
              R"(["Élodie ouvrit la porte.","« Non », dit Élodie."])");
    EXPECT_EQ(character_state("c2"), "deleted, links 0");
    EXPECT_EQ(character_state("c3"), "verified 0, links 0");  // judged only in lower case
    EXPECT_EQ(character_state("c4"), "verified 0, links 0");  // not judged
    EXPECT_EQ(character_state("c5"), "verified 1, links 0");
}

TEST_F(PendingCharactersTest, RepliesOfOtherShapesAreDecodingFailuresThatChangeNothing) {
    struct Case {
        const char* name;
        const char* body;
        bool ok;
    };
    // In the second case a valid verdict for Élodie precedes the bad one, so c1 staying unverified
    // shows that nothing is applied until the whole reply has been decoded. A repeated "results"
    // key is refused, not settled by taking the last one.
    const Case cases[] = {
        {"empty results", R"({"results":{}})", true},
        {"a verdict that is a text", R"({"results":{"Élodie":true,"Mardi":"false"}})", false},
        {"no results", R"({"verdicts":{"Mardi":true}})", false},
        {"results twice", R"({"results":{"Mardi":true},"results":{"Mardi":false}})", false},
        {"results not an object", R"({"results":[true]})", false},
        {"empty array", "[]", false},
        {"array of two", R"([{},{}])", false},
        {"a text", R"("ok")", false},
    };
    // The cases run on one store without a reset. That works because each must leave c1 and c2
    // untouched, including the accepted empty result.
    for (const auto& c : cases) {
        service_.script(FakeRoute::NamesVerify, {json_reply(200, c.body)});
        auto reply = verify();
        EXPECT_EQ(reply.ok, c.ok) << c.name << ": " << reply.body;
        if (!c.ok) EXPECT_TRUE(reply.body.starts_with("error decoding response body: ")) << c.name << ": " << reply.body;
        EXPECT_EQ(character_state("c1"), "verified 0, links 1") << c.name;
        EXPECT_EQ(character_state("c2"), "verified 0, links 1") << c.name;
    }

    // An array whose one element is the results object reads the same way.
    service_.script(FakeRoute::NamesVerify, {json_reply(200, R"([{"Mardi":true}])")});
    // Here the element's position stands in for the "results" key, which is why the arrays of zero
    // and two elements above are refused.
    EXPECT_EQ(verify().body, "1");
    EXPECT_EQ(character_state("c2"), "verified 1, links 1");
}

// Covers a service error, then the cases that must be answered without contacting the service, and
// last a signed-out user.
TEST_F(PendingCharactersTest, RefusalsAndUnknownManuscriptsAreReported) {
    service_.script(FakeRoute::NamesVerify, {json_reply(500, "busy")});
    EXPECT_EQ(verify().body, "backend error 500: busy");
    EXPECT_EQ(character_state("c2"), "verified 0, links 1");

    sql(R"(
        INSERT INTO manuscripts (id, title, language_code, user_sub) VALUES
            ('theirs', 'T', 'en', 'writer-2'), ('no-language', 'T', NULL, 'writer-1'),
            ('empty-language', 'T', '', 'writer-1'), ('nobody-pending', 'T', 'en', 'writer-1');
        INSERT INTO characters (id, manuscript_id, canonical_name, nlp_verified) VALUES ('t1', 'theirs', 'Tom', 0);
    )");
    // Taken after the request that got the 500, so the comparison at the end covers only the calls
    // that follow.
    size_t requests_before = service_.requests().size();
    // 'theirs' has a language, yet gets the same answer as an unknown id, so the reply does not
    // reveal that another writer's manuscript exists. 'nobody-pending' passes the language check
    // and ends with zero because it has no characters.
    const std::pair<const char*, const char*> cases[] = {
        {"theirs", "manuscript language not detected"},
        {"unknown", "manuscript language not detected"},
        {"no-language", "manuscript language not detected"},
        {"empty-language", "manuscript language not detected"},
        {"nobody-pending", "0"},
    };
    for (const auto& [manuscript_id, expected] : cases) {
        auto reply = call("verify_pending_characters", std::string(R"({"manuscriptId":")") + manuscript_id + "\"}");
        EXPECT_EQ(reply.body, expected) << manuscript_id;
    }
    // Signing out comes last because the cases above need a signed-in writer.
    ASSERT_TRUE(call("auth_logout", "{}").ok);
    EXPECT_EQ(verify().body, "Not authenticated");
    EXPECT_EQ(service_.requests().size(), requests_before);
    EXPECT_EQ(query_text("SELECT COUNT(*) FROM characters WHERE id = 't1'"), "1");
}

// A verdict must apply only to a character that is still pending when the reply arrives, not
// merely when the request was sent.
TEST_F(PendingCharactersTest, ACharacterApprovedDuringTheRequestIsKept) {
    ScriptedReply held = json_reply(200, R"({"results":{"Mardi":false,"Élodie":false}})");
    held.hold = true;
    service_.script(FakeRoute::NamesVerify, {held});
    // The held reply keeps verify() waiting, so it runs on its own thread while this one changes
    // the store.
    auto running = std::async(std::launch::async, [this] { return verify(); });
    // Once the request has arrived, the pending names have already been read, so the update below
    // falls between that read and the verdicts.
    ASSERT_TRUE(service_.wait_for_requests(1, 10s));
    // The writer approves Mardi while the service is still deciding.
    sql("UPDATE characters SET nlp_verified = 1, context_snippets = NULL WHERE id = 'c2'");
    service_.release_held();
    ASSERT_EQ(running.wait_for(10s), std::future_status::ready);
    // Neither false verdict counts: Élodie is deleted, and Mardi is skipped because the writer's
    // approval came first.
    EXPECT_EQ(running.get().body, "0");
    EXPECT_EQ(character_state("c2"), "verified 1, links 1");
    EXPECT_EQ(character_state("c1"), "deleted, links 0");
}

}  // namespace
}  // namespace pelmora::testing
