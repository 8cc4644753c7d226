#include "Platform/CoreFoundation/URLParsing.h"

#include <algorithm>
#include <string>

namespace qvplat {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

// True when every character is unreserved, a sub-delimiter, one of `extra`, or part of a
// well-formed percent escape.
bool allowed(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool validScheme(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme[0])) return false;
    return std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    });
}

bool validIPv4(std::string_view text) {
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('.', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), isDigit))
            return false;
        if ((part.size() > 1 && part[0] == '0') || std::stoi(std::string(part)) > 255) return false;
        ++parts;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts == 4;
}

// Counts the 16-bit groups of one side of "::"; -1 when malformed. An IPv4 tail counts two.
int ipv6Groups(std::string_view text) {
    if (text.empty()) return 0;
    int groups = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(':', start);
        std::string_view group =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (end == std::string_view::npos && group.find('.') != std::string_view::npos) {
            return validIPv4(group) ? groups + 2 : -1;
        }
        if (group.empty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), isHex))
            return -1;
        ++groups;
        if (end == std::string_view::npos) return groups;
        start = end + 1;
    }
}

bool validIPv6(std::string_view text) {
    std::size_t gap = text.find("::");
    if (gap == std::string_view::npos) return ipv6Groups(text) == 8;
    std::string_view head = text.substr(0, gap);
    // An IPv4 tail may only end the address.
    if (text.find("::", gap + 1) != std::string_view::npos ||
        head.find('.') != std::string_view::npos)
        return false;
    int before = ipv6Groups(head);
    int after = ipv6Groups(text.substr(gap + 2));
    return before >= 0 && after >= 0 && before + after <= 7;
}

bool validIPFuture(std::string_view text) {
    if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V')) return false;
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot < 2 || dot + 1 == text.size()) return false;
    std::string_view version = text.substr(1, dot - 1);
    std::string_view rest = text.substr(dot + 1);
    return std::all_of(version.begin(), version.end(), isHex) &&
           rest.find('%') == std::string_view::npos && allowed(rest, ":");
}

bool validHostAndPort(std::string_view text) {
    std::string_view port;
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find(']');
        if (close == std::string_view::npos) return false;
        std::string_view literal = text.substr(1, close - 1);
        if (!validIPv6(literal) && !validIPFuture(literal)) return false;
        std::string_view after = text.substr(close + 1);
        if (!after.empty() && after[0] != ':') return false;
        port = after.empty() ? after : after.substr(1);
    } else {
        std::size_t colon = text.find(':');
        if (!allowed(text.substr(0, colon), "")) return false;
        port = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    }
    return std::all_of(port.begin(), port.end(), isDigit);
}

bool validAuthority(std::string_view authority) {
    std::size_t at = authority.find('@');
    if (at != std::string_view::npos && !allowed(authority.substr(0, at), ":")) return false;
    return validHostAndPort(at == std::string_view::npos ? authority : authority.substr(at + 1));
}

void dropLastSegment(std::string& output) {
    std::size_t slash = output.rfind('/');
    output.erase(slash == std::string::npos ? 0 : slash);
}

std::string mergePaths(const URLParts& base, std::string_view path) {
    if (base.authority && base.path.empty()) return "/" + std::string(path);
    std::size_t slash = base.path.rfind('/');
    if (slash == std::string::npos) return std::string(path);
    return base.path.substr(0, slash + 1) + std::string(path);
}

}  // namespace

std::optional<URLParts> parseURLReference(std::string_view text) {
    URLParts parts;
    std::string_view rest = text;
    std::size_t colon = rest.find_first_of(":/?#");
    if (colon != std::string_view::npos && rest[colon] == ':') {
        // A colon before any slash makes a scheme; a relative path may not hold one there.
        if (!validScheme(rest.substr(0, colon))) return std::nullopt;
        parts.scheme = std::string(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        if (!allowed(*parts.fragment, ":@/?")) return std::nullopt;
        rest = rest.substr(0, hash);
    }
    std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        if (!allowed(*parts.query, ":@/?")) return std::nullopt;
        rest = rest.substr(0, question);
    }
    if (rest.substr(0, 2) == "//") {
        std::size_t slash = rest.find('/', 2);
        parts.authority =
            std::string(rest.substr(2, slash == std::string_view::npos ? slash : slash - 2));
        if (!validAuthority(*parts.authority)) return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    parts.path = std::string(rest);
    if (!allowed(parts.path, ":@/")) return std::nullopt;
    return parts;
}

std::string composeURL(const URLParts& parts) {
    std::string out;
    if (parts.scheme) out += *parts.scheme + ":";
    if (parts.authority) out += "//" + *parts.authority;
    out += parts.path;
    if (parts.query) out += "?" + *parts.query;
    if (parts.fragment) out += "#" + *parts.fragment;
    return out;
}

URLParts resolveReference(const URLParts& base, const URLParts& reference) {
    URLParts target;
    if (reference.scheme) {
        target = reference;
        target.path = removeDotSegments(reference.path);
        return target;
    }
    target.scheme = base.scheme;
    target.fragment = reference.fragment;
    if (reference.authority) {
        target.authority = reference.authority;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.authority = base.authority;
    if (reference.path.empty()) {
        target.path = base.path;
        target.query = reference.query ? reference.query : base.query;
    } else {
        target.path = removeDotSegments(
            reference.path[0] == '/' ? reference.path : mergePaths(base, reference.path));
        target.query = reference.query;
    }
    return target;
}

std::string removeDotSegments(std::string_view path) {
    std::string input(path);
    std::string output;
    std::string_view in = input;
    while (!in.empty()) {
        if (in.substr(0, 3) == "../") {
            in.remove_prefix(3);
        } else if (in.substr(0, 2) == "./") {
            in.remove_prefix(2);
        } else if (in.substr(0, 3) == "/./") {
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.substr(0, 4) == "/../") {
            in.remove_prefix(3);
            dropLastSegment(output);
        } else if (in == "/..") {
            in = "/";
            dropLastSegment(output);
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            std::size_t end = in.find('/', in[0] == '/' ? 1 : 0);
            output += in.substr(0, end);
            in = end == std::string_view::npos ? std::string_view() : in.substr(end);
        }
    }
    return output;
}

std::string_view hostOfAuthority(std::string_view authority) {
    std::size_t at = authority.find('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (!host.empty() && host[0] == '[') return host.substr(1, host.find(']') - 1);
    return host.substr(0, host.find(':'));
}

}  // namespace qvplat
