// A copied mail or news message turned into a reply, from any clipboard text: the quick reading
// of the clipboard gives what its work file (the copy and a CR LF) gives, header fields stay
// one line each, and every body line is quoted.
#include "fuzzcheck.h"
#include "send/replyparse.h"

using velk::fuzz::check;

namespace {

bool oneLine(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string clipboard = velk::fuzz::asText(data, size);
    const velk::ReplyFields quick = velk::parseReply(clipboard);
    const velk::ReplyFields file = velk::parseReplyFile(clipboard + "\r\n");

    check(quick.to_addr == file.to_addr && quick.newsgroup == file.newsgroup &&
              quick.subject == file.subject && quick.refer == file.refer &&
              quick.replyfrom == file.replyfrom,
          "the clipboard and its work file give the same header fields");
    check(quick.body == file.body, "the clipboard and its work file give the same body");

    check(oneLine(quick.to_addr) && oneLine(quick.newsgroup) && oneLine(quick.subject) &&
              oneLine(quick.refer) && oneLine(quick.replyfrom),
          "header fields hold no line break");
    const std::string re = quick.subject.substr(0, 4);
    check(quick.subject.empty() || re == "Re: " || re == "re: " || re == "RE: " || re == "rE: ",
          "a subject starts with its Re:");

    // The attribution line, then every line quoted, each ended by CR LF.
    const std::string& body = quick.body;
    check(body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0,
          "the body ends in CR LF");
    std::size_t pos = body.find("\r\n") + 2;
    while (pos < body.size()) {
        check(body[pos] == '>', "a quoted line starts with >");
        const std::size_t end = body.find("\r\n", pos);
        check(end != std::string::npos, "a quoted line ends in CR LF");
        pos = end + 2;
    }
    return 0;
}
