#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quarn::cli {

namespace {

struct CommandName {
    std::string_view name;
    Command command;
};

constexpr std::array<CommandName, 7> kCommands = {{
    {"identify", Command::Identify},
    {"read", Command::Read},
    {"save", Command::Save},
    {"apply", Command::Apply},
    {"set", Command::Set},
    {"watch", Command::Watch},
    {"provision", Command::Provision},
}};

// The global options that take a value in the next word.
constexpr std::array<std::string_view, 3> kValueOptions = {"--driver", "--timeout", "--log"};

std::string commandList() {
    std::string list;
    for (const CommandName& command : kCommands) {
        list += (list.empty() ? "" : ", ") + std::string(command.name);
    }
    return list;
}

// Letters to change, insert or remove to turn one word into the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t k = 0; k <= b.size(); ++k) {
        row[k] = k;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t k = 1; k <= b.size(); ++k) {
            const std::size_t above = row[k];
            row[k] =
                std::min({row[k] + 1, row[k - 1] + 1, diagonal + (a[i - 1] == b[k - 1] ? 0U : 1U)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// What stands where the command should: the first word that is neither an
// option nor the value of one. Empty when there is none; `asksForHelp` when
// an option asks for help or the version instead.
struct CommandWord {
    std::string word;
    bool asksForHelp = false;
    bool json = false;
};

CommandWord commandWordOf(int argc, const char* const* argv) {
    CommandWord found;
    bool commandSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            break;
        }
        if (word == "--json") {
            found.json = true;
        } else if (word == "-h" || word == "--help" || word == "--version") {
            found.asksForHelp = true;
        } else if (std::find(kValueOptions.begin(), kValueOptions.end(), word) !=
                   kValueOptions.end()) {
            ++i;  // its value
        } else if (!word.starts_with('-') && !commandSeen) {
            found.word = std::string(word);
            commandSeen = true;
        }
    }
    return found;
}

// A number of seconds as typed: above 0 and at most `longest`.
std::optional<std::string> secondsProblem(const std::string& typed, double longest,
                                          double& seconds) {
    const char* end = typed.data() + typed.size();
    const auto [stop, error] = std::from_chars(typed.data(), end, seconds);
    const bool number = error == std::errc() && stop == end && std::isfinite(seconds);
    if (number && seconds > 0 && seconds <= longest) {
        return std::nullopt;
    }
    const auto whole = static_cast<long long>(longest);
    return "expected seconds, more than 0 and at most " + std::to_string(whole) +
           (whole == 24 * 3600       ? " (a day)"
            : whole == 7 * 24 * 3600 ? " (a week)"
                                     : "") +
           ", got " + typed;
}

}  // namespace

std::string versionText() {
    return std::string("quarnsoft-cli ") + QUARN_VERSION_TEXT;
}

std::optional<std::string> nearestCommand(const std::string& word) {
    constexpr std::size_t kMostMistakes = 2;
    std::optional<std::string> nearest;
    std::size_t best = kMostMistakes + 1;
    std::size_t beginning = 0;
    std::string begun;
    for (const CommandName& command : kCommands) {
        const std::size_t distance = editDistance(word, command.name);
        if (distance < best) {
            best = distance;
            nearest = std::string(command.name);
        }
        if (!word.empty() && command.name.starts_with(word)) {
            ++beginning;
            begun = std::string(command.name);
        }
    }
    if (!nearest && beginning == 1) {
        nearest = begun;
    }
    return nearest;
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out) {
    ParsedCommandLine parsed;
    const CommandWord commandWord = commandWordOf(argc, argv);
    parsed.json = commandWord.json;
    const auto refuse = [&](std::string problem) {
        parsed.exitStatus = 1;
        parsed.problem = std::move(problem);
        return parsed;
    };
    if (!commandWord.asksForHelp) {
        if (commandWord.word.empty()) {
            return refuse("a command is needed: " + commandList() + " (--help says more)");
        }
        if (std::none_of(kCommands.begin(), kCommands.end(),
                         [&](const CommandName& c) { return c.name == commandWord.word; })) {
            const std::optional<std::string> nearest = nearestCommand(commandWord.word);
            return refuse("'" + commandWord.word + "' is not a command; " +
                          (nearest ? "did you mean '" + *nearest + "'? " : std::string()) +
                          "The commands are " + commandList() + ".");
        }
    }

    Options options;
    std::string driver = "auto";
    std::string timeout;
    std::string seconds;

    CLI::App app{"Configures a Zel radar motion sensor through the QuarnProg programmer.",
                 "quarnsoft-cli"};
    app.set_version_flag("--version", versionText());
    // The options may follow the command too: "quarnsoft-cli read --json".
    app.fallthrough();
    app.add_option("--driver", driver, "auto, d2xx, libftdi or simulate")->type_name("NAME");
    app.add_flag("--json", options.json,
                 "every outcome as one JSON object with status, exit and message (watch and "
                 "provision: one object a line before it)");
    CLI::Option* timeoutOption =
        app.add_option("--timeout", timeout,
                       "seconds for finding the sensor and completing the command (default 20; "
                       "provision: for each sensor)")
            ->type_name("SECONDS");
    app.add_option("--log", options.logFile,
                   "append every change written to the sensor to FILE (JSON Lines; provision: "
                   "one line a sensor)")
        ->type_name("FILE");
    app.require_subcommand(1, 1);
    app.footer(
        "The options may also follow the command. Exit status: 0 done, 1 usage or file, "
        "2 no programmer, 3 no sensor, 4 not verified, 5 time-out, 6 cannot start, "
        "130 interrupted.");

    CLI::App* identify =
        app.add_subcommand("identify", "programmer and device: type, serial, hardware, firmware");
    CLI::App* read = app.add_subcommand("read", "the six parameters, in words");
    CLI::App* save =
        app.add_subcommand("save", "the parameters the sensor reports, to a parameter file");
    save->add_option("FILE", options.file, "parameter file to write")->required();
    CLI::App* apply =
        app.add_subcommand("apply", "write the file's parameters, read them back, verify");
    apply->add_option("FILE", options.file, "parameter file to apply")->required();
    CLI::App* set = app.add_subcommand(
        "set", "change named parameters (sensitivity=7 relay_on_time_s=2.5 high_traffic=on ...)");
    set->add_option("NAME=VALUE", options.assignments, "file keys and values")->required();
    CLI::App* watch = app.add_subcommand(
        "watch",
        "live level and alarm as CSV (time,ms_since_open,level,alarm), until Ctrl+C or SECONDS");
    CLI::Option* secondsOption =
        watch->add_option("SECONDS", seconds, "how long to watch")->type_name("SECONDS");
    CLI::App* provision = app.add_subcommand(
        "provision",
        "apply FILE to one sensor after another: each new sensor behind the programmer is "
        "written, verified, logged (--log) and announced with a bell, until Ctrl+C");
    provision->add_option("FILE", options.file, "parameter file to apply")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {  // help or version, printed here
            app.exit(error, out, out);
            return parsed;
        }
        // A missing argument is named with its command: "apply: FILE is required".
        std::string problem = error.what();
        for (const CLI::App* sub : app.get_subcommands()) {
            if (sub->parsed()) {
                problem = sub->get_name() + ": " + problem;
            }
        }
        return refuse(problem);
    }

    const std::optional<backend::DriverChoice> choice = backend::parseDriverChoice(driver);
    if (!choice) {
        return refuse("--driver: expected auto, d2xx, libftdi or simulate, got " + driver);
    }
    options.driver = *choice;
    if (timeoutOption->count() > 0) {
        if (const auto problem = secondsProblem(timeout, kLongestTimeoutS, options.timeoutS)) {
            return refuse("--timeout: " + *problem);
        }
    }
    if (secondsOption->count() > 0) {
        double watchSeconds = 0;
        if (const auto problem = secondsProblem(seconds, kLongestWatchS, watchSeconds)) {
            return refuse("watch: " + *problem);
        }
        options.watchSeconds = watchSeconds;
    }
    const std::pair<CLI::App*, Command> commands[] = {
        {identify, Command::Identify},   {read, Command::Read}, {save, Command::Save},
        {apply, Command::Apply},         {set, Command::Set},   {watch, Command::Watch},
        {provision, Command::Provision},
    };
    for (const auto& [sub, command] : commands) {
        if (sub->parsed()) {
            options.command = command;
        }
    }
    parsed.options = options;
    return parsed;
}

}  // namespace quarn::cli
