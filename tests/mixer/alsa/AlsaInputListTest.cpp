// The ALSA inputs against the user-space card (tests/mixer/alsa/fixture), amixer playing the
// other program: the capture card's "Capture" (stereo, 0..63) and "Mic" (mono, 0..31) inputs
// and its "Line" capture volume without a switch, which is no input.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AlsaTestCard.h"
#include "MixerTestSupport.h"
#include "mixer/alsa/AlsaInputList.h"
#include "mixer/alsa/AlsaSoundSystem.h"

namespace {

const QString kCard = QStringLiteral("quill_capture");

class AlsaInputs : public ::testing::Test {
protected:
    AlsaTestCard card;

    std::vector<long> held(const char* element) {
        return card.state(kCard)[QString::fromUtf8(element)];
    }
    static MixerInput input(const AlsaInputList& list, const QString& id) {
        for (const MixerInput& i : list.inputs())
            if (i.id == id) return i;
        ADD_FAILURE() << "no input " << id.toStdString();
        return {};
    }
};

TEST_F(AlsaInputs, CaptureControlsWithASwitchAndAVolumeAreTheInputsCaptureTheCurrentOne) {
    AlsaInputList list(kCard);
    QStringList ids;
    for (const MixerInput& i : list.inputs()) ids << i.id;
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"Capture", "Mic"}));
    EXPECT_EQ(list.current(), "Capture");
    // The card's start: Capture 40 of 63, Mic 16 of 31, both on.
    EXPECT_EQ(list.currentInput(), (MixerInput{"Capture", "Capture", false, 63}));
    EXPECT_EQ(input(list, "Mic"), (MixerInput{"Mic", "Mic", false, 52}));
    EXPECT_TRUE(list.recordings().isEmpty());
    EXPECT_FALSE(hasActiveTimer(&list));

    EXPECT_FALSE(list.choose("Line"));
    EXPECT_FALSE(list.choose("Master"));
    QSignalSpy changed(&list, &InputList::changed);
    EXPECT_TRUE(list.choose("Mic"));
    EXPECT_EQ(list.current(), "Mic");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AlsaInputs, MuteAndLevelReachTheCardTheOtherChannelInProportion) {
    AlsaInputList list(kCard);
    ASSERT_TRUE(card.amixer({"-D", kCard, "cset", "name=Capture Volume", "50,25"}));
    ASSERT_TRUE(waitUntil([&] { return list.currentInput()->level == 79; }));

    EXPECT_TRUE(list.setMuted("Capture", true));
    EXPECT_EQ(held("Capture Switch"), (std::vector<long>{0, 0}));
    EXPECT_TRUE(list.currentInput()->muted);
    EXPECT_TRUE(list.setMuted("Capture", false));
    EXPECT_EQ(held("Capture Switch"), (std::vector<long>{1, 1}));
    EXPECT_FALSE(list.currentInput()->muted);

    // 50 % of 63 is 31.5: the card holds 32 (and the quieter channel half of it), and the level
    // reads back as chosen, not as the 51 % that 32 steps are.
    EXPECT_TRUE(list.setLevel("Capture", 50));
    EXPECT_EQ(held("Capture Volume"), (std::vector<long>{32, 16}));
    EXPECT_EQ(list.currentInput()->level, 50);
    EXPECT_TRUE(list.setLevel("Capture", 100));
    EXPECT_EQ(held("Capture Volume"), (std::vector<long>{63, 32}));
    EXPECT_TRUE(list.setLevel("Capture", 0));
    EXPECT_EQ(held("Capture Volume"), (std::vector<long>{0, 0}));
    // From silence every channel takes the level.
    EXPECT_TRUE(list.setLevel("Capture", 30));
    EXPECT_EQ(held("Capture Volume"), (std::vector<long>{19, 19}));
    EXPECT_EQ(list.currentInput()->level, 30);

    EXPECT_TRUE(list.setLevel("Mic", 10));
    EXPECT_EQ(held("Mic Capture Volume"), (std::vector<long>{3}));
    EXPECT_EQ(input(list, "Mic").level, 10);
    EXPECT_FALSE(list.setMuted("Line", true));
    EXPECT_FALSE(list.setLevel("Line", 10));
}

// Another program's changes arrive through the mixer's descriptors, without a timer: a switch
// off on one channel only still records, off on both is muted.
TEST_F(AlsaInputs, ChangesByAnotherProgramArrive) {
    AlsaInputList list(kCard);
    QSignalSpy changed(&list, &InputList::changed);
    ASSERT_TRUE(card.amixer({"-D", kCard, "cset", "name=Capture Switch", "off,on"}));
    settle();
    EXPECT_FALSE(list.currentInput()->muted);
    ASSERT_TRUE(card.amixer({"-D", kCard, "sset", "Capture", "nocap"}));
    EXPECT_TRUE(waitUntil([&] { return list.currentInput()->muted; }));
    ASSERT_TRUE(card.amixer({"-D", kCard, "cset", "name=Capture Volume", "0,63"}));
    EXPECT_TRUE(waitUntil([&] { return list.currentInput()->level == 100; }));
    ASSERT_TRUE(card.amixer({"-D", kCard, "cset", "name=Capture Volume", "20,10"}));
    EXPECT_TRUE(waitUntil([&] { return list.currentInput()->level == 32; }));
    EXPECT_GE(changed.count(), 3);
    EXPECT_FALSE(hasActiveTimer(&list));
}

TEST_F(AlsaInputs, ACardThatLeavesOffersNoInputUntilItIsBack) {
    AlsaInputList list(kCard);
    EXPECT_TRUE(list.choose("Mic"));
    card.unplug(kCard);
    EXPECT_TRUE(waitUntil([&] { return list.inputs().isEmpty(); }));
    EXPECT_EQ(list.current(), QString());
    EXPECT_FALSE(list.setMuted("Mic", true));
    card.plug(kCard);
    EXPECT_TRUE(waitUntil([&] { return list.inputs().size() == 2; }, 3000));
    EXPECT_EQ(list.current(), "Mic") << "the choice holds while the card is away";
    EXPECT_FALSE(hasActiveTimer(&list));
}

TEST_F(AlsaInputs, TheSystemOffersInputsOnlyWhereTheCardHasThem) {
    EXPECT_NE(AlsaSoundSystem(kCard).createInputs(), nullptr);
    EXPECT_EQ(AlsaSoundSystem("quill_full").createInputs(), nullptr);
    EXPECT_EQ(AlsaSoundSystem("no_such_card").createInputs(), nullptr);
}

// The inputs are those of the device the chosen output opens; an output that is not there
// (a stored card since pulled out) leaves them where they are.
TEST_F(AlsaInputs, TheInputsFollowTheChosenOutput) {
    AlsaSoundSystem onFull("quill_full");
    onFull.deviceForOutput("no_such_card");
    EXPECT_EQ(onFull.createInputs(), nullptr);
    onFull.deviceForOutput(kCard);
    EXPECT_NE(onFull.createInputs(), nullptr) << "a stored output is chosen before the inputs";

    AlsaSoundSystem system(kCard);
    const std::unique_ptr<InputList> list = system.createInputs();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->choose("Mic"));
    QSignalSpy changed(list.get(), &InputList::changed);
    system.deviceForOutput("no_such_card");
    EXPECT_EQ(list->current(), "Mic");
    system.deviceForOutput("quill_full");
    EXPECT_TRUE(list->inputs().isEmpty());
    EXPECT_EQ(changed.count(), 1);
    system.deviceForOutput(kCard);
    EXPECT_EQ(list->current(), "Capture");
    EXPECT_TRUE(list->setMuted("Capture", true));
    EXPECT_EQ(held("Capture Switch"), (std::vector<long>{0, 0}));
}

}  // namespace
