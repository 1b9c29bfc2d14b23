#pragma once
// Keeps a copy of the save in the player's private data on the backend and offers it back. After a
// successful local save (at most every few minutes) and at quit it uploads the save's chunks and then
// its manifest. After each login it reads the manifest: when no local save was usable, or the backup
// has more play time than the local save (another device played on), it fetches and checks the
// backup and offers it; nothing is uploaded until the player has answered, so an offered backup is
// never overwritten. A backup the player declines is kept in the data folder.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "src/persistence/CloudBackup.h"

namespace Caramora {

class CloudSaveManager : public eng::Component {
public:
    // Seconds between two backups made after ordinary saves; the one at quit always goes.
    static constexpr double kBackupInterval = 180;
    static constexpr const char* kDeclinedSuffix = ".cloud-declined";

    enum class Phase { WaitingForLogin, Checking, Offered, Ready };
    struct Offer {
        int contractLevel = 0;
        double playTime = 0;
        bool newerThanLocal = false;  // false: no local save was usable
    };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Shows the offer to the player; set by the interface.
    void SetOfferHandler(std::function<void(const Offer&)> handler) { m_offerHandler = std::move(handler); }
    // Tells the player why a backup could not be used; a problem met before any handler was set
    // reaches the first one set.
    void SetProblemHandler(std::function<void(const std::string&)> handler) {
        m_problemHandler = std::move(handler);
        if (m_problemHandler && m_unreportedProblem) {
            const std::string what = *m_unreportedProblem;
            m_unreportedProblem.reset();
            m_problemHandler(what);
        }
    }
    // The offer waiting for the player's answer, if one is.
    const std::optional<Offer>& PendingOffer() const { return m_offer; }
    // The player's answer to the offer.
    bool Restore();
    void Decline();

    Phase CurrentPhase() const { return m_phase; }
    static const char* PhaseName(Phase phase);

private:
    void LoginReturned();
    void ReadManifest(const nlohmann::json& data);
    void ReadChunks(const Orlu::CloudBackup::Manifest& manifest, const nlohmann::json& data);
    void Problem(const std::string& what);
    void BackUp();
    void SendChunks(Orlu::CloudBackup::Packed packed, std::size_t from);
    void SendManifest(const Orlu::CloudBackup::Manifest& manifest);
    void BecomeReady();
    void RegisterStateReport();

    Phase m_phase = Phase::WaitingForLogin;
    std::optional<Orlu::CloudBackup::Manifest>
        m_remote;                              // the backup on the backend, as last read or written
    std::optional<std::string> m_offeredSave;  // the checked save text of the offered backup
    std::optional<Offer> m_offer;
    std::int64_t m_backedUpCounter = -1;  // the save counter of the last backup sent
    double m_lastBackupTime = -kBackupInterval;
    std::int64_t m_lastBackupUtc = 0;
    bool m_uploading = false;
    bool m_backUpAgain = false;  // a save came while a backup was on its way
    std::string m_lastProblem;
    std::function<void(const Offer&)> m_offerHandler;
    std::function<void(const std::string&)> m_problemHandler;
    std::optional<std::string> m_unreportedProblem;
};

}  // namespace Caramora
