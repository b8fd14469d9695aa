#pragma once
// A host backend for tests: records every call and answers queries from a table.

#include "host/HostBackend.h"

#include <map>
#include <string>
#include <vector>

struct RecordedCall {
    std::string cls;
    std::string method;
    std::string signature;
    std::vector<HostArg> args;
    bool operator==(const RecordedCall&) const = default;
};

class RecordingBackend final : public HostBackend {
public:
    HostCallResult call(std::string_view cls, std::string_view method, std::string_view signature,
                        std::span<const HostArg> args) override {
        calls.push_back(
            {std::string(cls), std::string(method), std::string(signature), {args.begin(), args.end()}});
        const auto answer = answers.find(std::string(method));
        if (answer == answers.end()) return {};
        return answer->second;
    }

    std::vector<RecordedCall> calls;
    std::map<std::string, HostCallResult> answers; // by method; a method not listed is missing
};
