// A scenario of the browser tests, as tests/web/scenarios writes them: one step a line, a
// verb and its numbers, or a verb and the rest of the line as text ("settings", "snap",
// "pointer"); "#" starts a comment. In settings text, "|" stands for a line break.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct TScenarioStep {
    std::string Verb;
    std::vector<int> Numbers;
    std::string Text;
};

struct TScenario {
    std::vector<TScenarioStep> Steps;
};

inline TScenario ReadScenario(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    TScenario scenario;
    for (std::string line; std::getline(in, line);) {
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        TScenarioStep step;
        if (!(words >> step.Verb))
            continue;
        if (step.Verb == "settings" || step.Verb == "snap" || step.Verb == "pointer") {
            words >> std::ws;
            std::getline(words, step.Text);
            step.Text.erase(step.Text.find_last_not_of(" \t") + 1);
            for (char& c : step.Text)
                if (c == '|')
                    c = '\n';
        } else {
            for (int n; words >> n;)
                step.Numbers.push_back(n);
        }
        scenario.Steps.push_back(step);
    }
    return scenario;
}
