#include "server/ApiError.h"

#include <unordered_map>

namespace Caramora::Server {

namespace {

// PlayFab's error numbers, as its published API description lists them.
const std::unordered_map<std::string, int>& ErrorCodes() {
    // A static local is built on the first call and then shared, and C++ makes that build happen
    // once even when several threads arrive together. Callers get a reference, with no copy of the
    // table.
    static const std::unordered_map<std::string, int> kCodes = {
        {"InvalidParams", 1000},
        {"AccountNotFound", 1001},
        {"AccountBanned", 1002},
        {"FailedByPaymentProvider", 1015},
        {"InvalidReceipt", 1021},
        {"ReceiptAlreadyUsed", 1022},
        {"ReceiptCancelled", 1023},
        {"ItemNotFound", 1047},
        {"InvalidVirtualCurrency", 1051},
        {"NameNotAvailable", 1058},
        {"InsufficientFunds", 1059},
        {"InvalidPaymentProvider", 1063},
        {"PurchaseInitializationFailure", 1064},
        {"NotAuthenticated", 1074},
        {"PurchaseDoesNotExist", 1080},
        {"InvalidPurchaseTransactionStatus", 1081},
        {"APINotEnabledForGameClientAccess", 1082},
        {"NotAuthorized", 1089},
        {"MissingTitleGoogleProperties", 1090},
        {"InvalidBundleID", 1098},
        {"JavascriptException", 1099},
        {"InvalidSessionTicket", 1100},
        {"InternalServerError", 1110},
        {"PublisherNotSet", 1122},
        {"ServiceUnavailable", 1123},
        {"ConcurrentEditError", 1133},
        {"CloudScriptNotFound", 1136},
        {"KeyLengthExceeded", 1145},
        {"DataLengthExceeded", 1146},
        {"TooManyKeys", 1147},
        {"NoMatchingCatalogItemForReceipt", 1178},
        {"NoRealMoneyPriceForCatalogItem", 1180},
        {"LinkedIdentifierAlreadyClaimed", 1184},
        {"InvalidPartnerResponse", 1193},
        {"StatisticNotFound", 1195},
        {"StatisticNameConflict", 1196},
        {"StatisticVersionClosedForWrites", 1197},
        {"StatisticVersionInvalid", 1198},
        {"APIClientRequestRateLimitExceeded", 1199},
        {"StatisticCountLimitExceeded", 1203},
        {"CloudScriptFunctionArgumentSizeExceeded", 1208},
        {"CloudScriptAPIRequestCountExceeded", 1209},
        {"CloudScriptAPIRequestError", 1210},
        {"CloudScriptHTTPRequestError", 1211},
        {"StoreNotFound", 1221},
        {"ProfaneDisplayName", 1234},
        {"DuplicateStatisticName", 1253},
        {"InvalidSignature", 1273},
        {"LeaderboardVersionNotAvailable", 1277},
        {"EncryptionKeyMissing", 1290},
        {"PlayerSecretAlreadyConfigured", 1294},
        {"EncryptedRequestNotAllowed", 1301},
        {"SignedRequestNotAllowed", 1302},
        {"RequestViewConstraintParamsNotAllowed", 1303},
        {"StatisticValueAggregationOverflow", 1308},
        {"PlayerSecretNotConfigured", 1323},
        {"InvalidSignatureTime", 1324},
        {"GoogleServiceAccountInvalid", 1332},
        {"InvalidProductForSubscription", 1338},
        {"SubscriptionAlreadyTaken", 1340},
        {"TitleDeleted", 1347},
        {"EntityProfileVersionMismatch", 1352},
        {"EntityProfileConstraintValidationFailed", 1398},
        {"DuplicatePurchaseTransactionId", 1489},
        {"EvaluationModePlayerCountExceeded", 1490},
        {"VirtualCurrencyCurrentlyUnavailable", 1512},
        {"GoogleServiceAccountFailedAuth", 1533},
        {"GoogleAPIServiceUnavailable", 1534},
        {"GoogleAPIServiceUnknownError", 1535},
        {"ProductDisabledForTitle", 1609},
        {"AccountLinkedToABannedPlayer", 1613},
        {"PlayerCreationDisabled", 22000},
    };
    return kCodes;
}

// Lists the names whose status differs from 400. A name here need not have a number in the other
// table: NotFound gives 404 here, while CodeOf gives it 1000.
int HttpStatusOf(const std::string& error) {
    static const std::unordered_map<std::string, int> kStatus = {
        {"NotAuthenticated", 401},
        {"InvalidSessionTicket", 401},
        {"NotAuthorized", 403},
        {"APINotEnabledForGameClientAccess", 403},
        {"AccountBanned", 403},
        {"APIClientRequestRateLimitExceeded", 429},
        {"InternalServerError", 500},
        {"ServiceUnavailable", 503},
        {"NotFound", 404},
    };
    const auto it = kStatus.find(error);
    // ItemNotFound, for example, is not in this table, so it travels as 400 rather than 404.
    return it == kStatus.end() ? 400 : it->second;
}

}  // namespace

// The message goes to the base class, which is why Envelope reads it back through what().
ApiError::ApiError(std::string error, std::string message, nlohmann::json details)
    : std::runtime_error(std::move(message)), m_error(std::move(error)), m_details(std::move(details)) {}

ApiError ApiError::RateLimited(std::string message, int64_t retryAfterSeconds) {
    ApiError error("APIClientRequestRateLimitExceeded", std::move(message));
    error.m_retryAfterSeconds = retryAfterSeconds;
    return error;
}

// Works on the name alone, so a number can be had without building an ApiError. An unlisted name
// cannot be told from InvalidParams by its number; the name itself still differs.
int ApiError::CodeOf(const std::string& error) {
    const auto it = ErrorCodes().find(error);
    return it == ErrorCodes().end() ? 1000 : it->second;
}

int ApiError::ErrorCode() const {
    return CodeOf(m_error);
}

int ApiError::HttpStatus() const {
    return HttpStatusOf(m_error);
}

std::string ApiError::StatusText(int httpStatus) {
    switch (httpStatus) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 413:
            return "PayloadTooLarge";
        case 429:
            return "TooManyRequests";
        case 503:
            return "ServiceUnavailable";
        // 500 has no case of its own and lands here with any status not listed above. A status
        // newly added to the table in HttpStatusOf therefore needs a case here too, or its text
        // reads InternalServerError.
        default:
            return "InternalServerError";
    }
}

nlohmann::json ApiError::Envelope() const {
    const int status = HttpStatus();
    nlohmann::json out = {{"code", status},
                          {"status", StatusText(status)},
                          {"error", m_error},
                          {"errorCode", ErrorCode()},
                          {"errorMessage", what()}};
    if (!m_details.is_null()) out["errorDetails"] = m_details;
    if (m_retryAfterSeconds > 0) out["retryAfterSeconds"] = m_retryAfterSeconds;
    return out;
}

}  // namespace Caramora::Server
