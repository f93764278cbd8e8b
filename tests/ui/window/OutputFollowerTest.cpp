// Following newly connected outputs, as the output list reports what happens: each scenario is
// a series of events, each with the output the follower asks to take (none: nothing moves).
#include <gtest/gtest.h>

#include "ui/window/OutputFollower.h"

namespace {

struct Step {
    enum Kind { Connect, List, User } kind;
    QString id;        // Connect: the output connected
    QStringList ids;   // List: the outputs there
    QString current;   // the output in use at that moment
    QString expected;  // the output to take; empty: none
};

struct Scenario {
    const char* name;
    QList<Step> steps;
};

TEST(OutputFollower, TakesNewOutputsAndGoesBackAsTheyGoUnlessAnotherChoiceWasMade) {
    using S = Step;
    const Scenario scenarios[] = {
        {"one output comes and goes",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B"}, "A", {}},  // still on its way
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::List, {}, {"A"}, "B", "A"},
          {S::List, {}, {"A"}, "A", {}},
          {S::List, {}, {"A", "B"}, "A", {}}}},  // a listing is no connection
        {"two, gone in the reverse order",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::Connect, "C", {}, "B", "C"},
          {S::List, {}, {"A", "B", "C"}, "C", {}},
          {S::List, {}, {"A", "B"}, "C", "B"},
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::List, {}, {"A"}, "B", "A"}}},
        {"the one in between goes first",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::Connect, "C", {}, "B", "C"},
          {S::List, {}, {"A", "B", "C"}, "C", {}},
          {S::List, {}, {"A", "C"}, "C", {}},
          {S::List, {}, {"A"}, "C", "A"}}},
        {"the user chooses in between",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::User, {}, {}, "B", {}},
          {S::List, {}, {"A"}, "A", {}}}},
        {"another program chooses in between",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B", "C"}, "B", {}},
          {S::List, {}, {"A", "B", "C"}, "C", {}},
          {S::List, {}, {"A", "C"}, "C", {}}}},
        {"the output to go back to went too",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::List, {}, {"C"}, "C", {}}}},
        {"the new output was already in use",
         {{S::Connect, "B", {}, "B", {}}, {S::List, {}, {"A"}, "A", {}}}},
        {"the one in use is given back once it is there again",
         {{S::Connect, "B", {}, "A", "B"},
          {S::List, {}, {"A", "B"}, "B", {}},
          {S::List, {}, {"A"}, "A", {}},  // the server fell back to it by itself
          {S::Connect, "B", {}, "A", "B"}}},
    };
    for (const Scenario& scenario : scenarios) {
        OutputFollower follower;
        int n = 0;
        for (const Step& step : scenario.steps) {
            std::optional<QString> taken;
            if (step.kind == Step::Connect) taken = follower.connected(step.id, step.current);
            if (step.kind == Step::List) taken = follower.listChanged(step.ids, step.current);
            if (step.kind == Step::User) follower.userChose();
            EXPECT_EQ(taken.value_or(QString()), step.expected) << scenario.name << ", step " << n;
            ++n;
        }
    }
}

}  // namespace
