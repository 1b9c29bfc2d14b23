#pragma once
// Base of every page of the full-screen menu: an identifier (the key of its remembered scroll
// position and of its first-time information popup), a tab caption and the information texts.
// A page is the content of its frame's scroll view; how far it was scrolled is remembered per page
// for as long as the game runs and restored when the page is made again.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SessionValue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/MenuArgs.h"

namespace Caramora {

class FullScreenSubMenuBase : public eng::Component {
public:
    // Set up in the template.
    std::string m_uid;
    std::string m_tabLocTitle;
    bool m_showInfoFirstTimeAccess = false;
    std::string m_infoLocTitle;
    std::string m_infoLocDesc;

    // Page uid -> distance scrolled down from the page's top, in canvas units.
    static std::map<std::string, float>& ScrollPositions() { return s_scrollPositions.Get(); }

    virtual void BuildMenu() = 0;
    virtual void CloseMenu() {}

    std::string TabCaption() const;
    // The page's information: its title and text with one OK button.
    PopupArgs InfoPopupArgs() const;
    // How far the page is scrolled down from its top, in canvas units.
    float ScrollPosition() const;
    // Scrolls there, kept within the page's length.
    void SetScrollPosition(float position);

    // The prefab registered at `path`; absent when there is none.
    static const eng::Prefab* Registered(const std::string& path);
    // Makes `prefab` under `parent`; without a prefab, logs "Prefab not found: {what}" and makes none.
    static eng::Object* Spawn(const eng::Prefab* prefab, const std::string& what, eng::Object& parent,
                              const std::string& name);

    void Awake() override;
    void OnDestroy() override;

protected:
    // Moves the header two levels up, into the page's frame, anchored to its top edge, so that it
    // stays put above the scrolling list; the list's viewport starts below it.
    void PinHeader(eng::Object* header);

    // One row per record, in order, each named by its record's uid and handed its record.
    template <class Entry, class Record, class UidOf>
    void SpawnEntries(const eng::Prefab* prefab, const std::string& what, const std::vector<Record>& records,
                      UidOf uidOf) {
        if (!prefab) return ReportMissingPrefab(what);
        for (const Record& record : records) {
            eng::Object* row = Spawn(prefab, what, gameObject(), uidOf(record));
            if (Entry* entry = row ? row->GetComponent<Entry>() : nullptr)
                entry->InitEntry(record);
            else
                eng::Log::Error(what + " has no " + eng::TypeName<Entry>());
        }
    }

private:
    static void ReportMissingPrefab(const std::string& what);
    eng::Coroutine RestoreScrollPosition();
    eng::ui::ScrollRect* OwnScrollRect() const;

    // Kept from creation: the page still reads it while it is being destroyed.
    eng::Handle<eng::ui::RectTransform> m_rect;

    static inline eng::SessionValue<std::map<std::string, float>> s_scrollPositions;
};

}  // namespace Caramora
