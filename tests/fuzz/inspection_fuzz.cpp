// The SURB and queue reports the body shows, from any captured client output, against the
// fields of the capture with the line breaks put in by hand; and the Packet Age answer.
#include <string_view>

#include "client/reading.h"
#include "fuzzcheck.h"
#include "queue/queueops.h"
#include "surb/surbinspect.h"

using velk::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string capture = velk::fuzz::asText(data, size);
    const std::vector<std::string> fields = velk::fieldReading(capture);

    std::string surb, queue;
    for (const std::string& field : fields) {
        const std::string_view f(field);
        for (std::size_t i = 0; i < f.size(); ++i) {
            for (std::string_view word : {"Used:", "First", "Expires", "Reply"})
                if (f.substr(i, word.size()) == word) {
                    surb += "\r\n";
                    break;
                }
            surb += f[i];
            queue += f[i];
            if (f[i] == ')') queue += "\r\n";
        }
    }
    check(velk::surbReportText(capture) == surb,
          "SURB report: a line break before each entry word");
    check(velk::queueReportText(capture) == queue, "queue report: a line break after each )");

    const std::optional<int16_t> age = velk::ageFromAnswer(capture);
    if (age) {
        check(*age >= 0, "an age is never negative");
        check(std::to_string(*age) == std::to_string(std::stol(capture)),
              "the age is the number typed");
    }
    return 0;
}
