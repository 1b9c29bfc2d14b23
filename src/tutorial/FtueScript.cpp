#include "src/tutorial/FtueScript.h"

#include <string>

namespace Caramora {
namespace {

using C = FtueCommand;

// Writes the script with the two shorthands the designers use: `Say` (the guide speaks and waits for
// OK) and `Prompt` (the guide speaks while the player acts).
class Writer {
public:
    std::vector<FtueEntry> m_entries;

    Writer& Add(C command, std::string a1 = "", std::string a2 = "", std::string a3 = "") {
        m_entries.push_back({command, std::move(a1), std::move(a2), std::move(a3)});
        return *this;
    }
    Writer& Event(const char* step) { return Add(C::ANALYTIC_EVENT, step); }
    Writer& Show(const char* flag) { return Add(C::SHOW_UI, flag); }
    Writer& Hide(const char* flag) { return Add(C::HIDE_UI, flag); }
    Writer& Highlight(const char* flag) { return Add(C::HIGHLIGHT_UI, flag); }
    Writer& Enable(const char* what) { return Add(C::ENABLE, what); }
    Writer& Disable(const char* what) { return Add(C::DISABLE, what); }
    Writer& Lock(const char* category, const char* uid) { return Add(C::LOCK, category, uid); }
    Writer& Unlock(const char* category, const char* uid) { return Add(C::UNLOCK, category, uid); }
    Writer& Wait(const char* condition, std::string a2 = "", std::string a3 = "") {
        return Add(C::WAIT_FOR, condition, std::move(a2), std::move(a3));
    }
    Writer& Press(const char* button) { return Wait("PressButton", button); }
    Writer& Say(const char* key) { return Add(C::SHOW_GUIDE_GUY, key, "TRUE").Press("GuideGuyDismissal"); }
    Writer& Prompt(const char* key) { return Add(C::SHOW_GUIDE_GUY, key, "FALSE"); }
};

void Intro(Writer& w) {
    w.Event("Intro:Start").Hide("All");
    for (const char* s : {"CameraControl", "TapInteraction", "OtherInteractions", "ChargeInteractions",
                          "EmoteInteractions", "SweetInteractions"})
        w.Disable(s);
    w.Wait("Intro").Wait("FactoryBuildStarted").Wait("FactoryBuildEnd").Event("Intro:Factory_Finished");
    w.Say("FTUE/UID_WELCOME").Say("FTUE/UID_WELCOME_PT2").Say("FTUE/UID_WELCOME_PT3");
    w.Event("Intro:Welcome_Finished").Add(C::HIDE_GUIDE_GUY);
}

void Upgrades(Writer& w) {
    w.Show("ButtonUpgrades")
        .Highlight("ButtonUpgrades")
        .Press("ButtonUpgrades")
        .Event("Upgrades:Access_Menu");
    w.Show("TopBar").Show("TopBarSoft").Lock("Tab", "ALL").Unlock("Tab", "UID_FACTORY_UPGRADES");
    w.Lock("FactoryUpgrade", "ALL");
    for (const char* k :
         {"FTUE/UID_UPGRADE_TUTORIAL", "FTUE/UID_UPGRADE_TUTORIAL_PT2", "FTUE/UID_UPGRADE_TUTORIAL_PT3",
          "FTUE/UID_UPGRADE_TUTORIAL_PT4", "FTUE/UID_UPGRADE_TUTORIAL_PT5"})
        w.Say(k);
    w.Add(C::HIDE_GUIDE_GUY).Event("Upgrades:Finished_Explanation");
    w.Lock("FactoryUpgrade", "ALL").Unlock("FactoryUpgrade", "UID_DISPENSER");
    w.Wait("FactoryUpgrade", "UID_DISPENSER", "1");
    w.Lock("FactoryUpgrade", "ALL").Unlock("FactoryUpgrade", "UID_CONVEYER");
    w.Wait("FactoryUpgrade", "UID_CONVEYER", "1");
    w.Lock("FactoryUpgrade", "ALL").Event("Upgrades:Done_Upgrades");
    w.Show("ButtonFullScreenExit").Highlight("ButtonFullScreenExit").Show("HelperTopBarExit");
    w.Press("ButtonFullScreenExit").Event("Upgrades:Exited_Menu");
    w.Hide("ButtonUpgrades").Hide("ButtonFullScreenExit").Hide("HelperTopBarExit");
    w.Unlock("FactoryUpgrade", "ALL");
}

void Tapping(Writer& w) {
    w.Show("TopBar").Show("EarnRate").Enable("TapInteraction").Enable("PermCharge").Enable("UnlimitedTap");
    w.Say("FTUE/UID_SWEET_INTRO").Prompt("FTUE/UID_SWEET_TAP_ANYWHERE").Wait("TapCountToExceed", "1");
    w.Show("TopBarSoft").Prompt("FTUE/UID_SWEET_TAP_MORE").Add(C::STORE_TAP_COUNT).Wait("TapsIncreased", "4");
    w.Show("HelperTopBarSoft").Add(C::STORE_TAP_COUNT).Wait("TapsIncreased", "12").Hide("HelperTopBarSoft");
    w.Say("FTUE/UID_SWEET_TAP_QUICKLY").Wait("ChargeActionsCharged").Event("Tap:Quickly_Tap");
    w.Prompt("FTUE/UID_SWEET_TAP_E_OBJECTS").Enable("ChargeInteractions").Add(C::SHOW_CHARGE_ARROWS);
    w.Wait("ChargeActionsCleared").Event("Tap:Cleared_Charge_Actions").Add(C::CLEAR_CHARGE_COOLDOWN);
    w.Disable("PermCharge").Disable("UnlimitedTap");
    w.Show("TopBarSugarInfo").Show("HelperTopBarSugarInfo").Prompt("FTUE/UID_SWEET_TAP_REQUIRES");
    w.Wait("EmptySugar").Hide("HelperTopBarSugarInfo").Event("Tap:Emptied_Tap_Bar");
    w.Say("FTUE/UID_SWEET_REFILL").Add(C::REFILL_TAPS);
}

void GoldAndWorkers(Writer& w) {
    w.Add(C::ZOOM_IN).Add(C::SHOW_GOLD_SWEET).Prompt("FTUE/UID_GOLD_INTRO").Enable("SweetInteractions");
    w.Wait("GoldSweetCollected").Say("FTUE/UID_GOLD_END").Event("Gold:Tapped_On_Sweet");
    w.Enable("EmoteInteractions")
        .Prompt("FTUE/UID_WORKER_TAP")
        .Wait("EmoteAction")
        .Disable("EmoteInteractions");
    w.Say("FTUE/UID_WORKER_EXPLAIN").Enable("EmoteInteractions").Prompt("FTUE/UID_WORKER_TAP_AGAIN");
    w.Wait("EmoteAction").Disable("EmoteInteractions").Say("FTUE/UID_WORKER_WARN").Add(C::CLEAR_EMOTES);
    w.Say("FTUE/UID_WORKER_CLEAR")
        .Enable("EmoteInteractions")
        .Add(C::ZOOM_RESET)
        .Event("Emote:Finished_Tutorial");
}

void CameraQuestsTransport(Writer& w) {
    w.Enable("CameraControl").Prompt("FTUE/UID_CONTROL_MOVE").Wait("SignificantMove");
    w.Prompt("FTUE/UID_CONTROL_ZOOM").Wait("SignificantZoom").Event("Camera:Controls");
    w.Prompt("FTUE/UID_QUEST_SHORTCUT").Show("QuestPreview").Show("HelperQuestPreview").Press("QuestPreview");
    w.Hide("HelperQuestPreview").Event("Quests:Accessed_Helper");
    w.Lock("Tab", "ALL").Unlock("Tab", "UID_TRANSPORT_UPGRADES").Say("FTUE/UID_TRANSPORT_INTRO");
    w.Prompt("FTUE/UID_TRANSPORT_HIRE")
        .Wait("TransportUpgrade", "UID_TRUCK1", "1")
        .Event("Quests:Bought_Transport");
    w.Show("ButtonFullScreenExit").Highlight("ButtonFullScreenExit").Show("HelperTopBarExit");
    w.Prompt("FTUE/UID_TRANSPORT_END").Press("ButtonFullScreenExit").Add(C::HIDE_GUIDE_GUY);
    w.Event("Quests:Exit_Transport_Menu").Unlock("Tab", "ALL").Hide("HelperTopBarExit");
}

void HandOver(Writer& w) {
    w.Enable("OtherInteractions").Show("ALL");
    for (const char* f :
         {"HelperQuestPreview", "HelperTopBarExit", "HelperTopBarSoft", "HelperTopBarSugarInfo"})
        w.Hide(f);
    w.Show("HelperQuestPreview").Press("QuestPreview").Hide("HelperQuestPreview").Event("Quests:Finished");
}

}  // namespace

std::vector<FtueEntry> FtueScript::Build() {
    Writer w;
    Intro(w);
    Upgrades(w);
    Tapping(w);
    GoldAndWorkers(w);
    CameraQuestsTransport(w);
    HandOver(w);
    return std::move(w.m_entries);
}

}  // namespace Caramora
