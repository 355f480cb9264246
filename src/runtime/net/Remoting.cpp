/*
 * Posts each remote call over HTTP and hands the answer to that call's own handlers. The call's
 * number makes its uri, by which answerTo() finds the answer in the decoded envelope. A failed
 * request or a missing answer goes to the failed signal instead.
 */
#include "runtime/net/Remoting.h"

#include "runtime/core/Text.h"
#include "runtime/net/Http.h"

#include <stdexcept>

namespace rv {

namespace {

struct Answer {
    bool fault = false;
    AmfValue value;
};

Answer answerTo(const std::string& uri, const HttpResponse& response) {
    if (!response.ok())
        throw std::runtime_error(response.error);
    // Call 1 has the uri /1 and accepts /1/onResult or /1/onStatus; other messages are passed
    // over.
    for (const auto& [target, body] : decodeAmfEnvelope(response.body))
        if (const bool fault = target == uri + "/onStatus"; fault || target == uri + "/onResult")
            return {fault, body};
    throw std::runtime_error("no answer to call " + uri);
}

} // namespace

void Remoting::call(std::string_view name, const std::vector<AmfArgument>& arguments,
                    Handler onResult, Handler onFault) {
    const std::string uri = format("/{}", ++calls_);
    http().send({url_, "application/x-amf", encodeAmfCall(name, uri, arguments), caFile_},
                [=, failed = failed_](const HttpResponse& response) {
                    // Declared outside the try so that the handlers run after it: what they throw
                    // isn't taken for a failed call.
                    Answer answer;
                    try {
                        answer = answerTo(uri, response);
                    } catch (const std::runtime_error& error) {
                        return failed->emit({error.what(), response.securityError});
                    }
                    (answer.fault ? onFault : onResult)(answer.value);
                });
}

} // namespace rv
