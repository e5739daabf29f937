// How the stand-in host prints states and processes: the aligned block for the eye, CSV and JSON
// for programs (host_output.cpp).
#pragma once

#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

enum class Format { text, csv, json };
// --csv or --json (or neither: the block).
Format output_format(Arguments& args, const std::string& hint);

// A cell for the eye (`digits` significant digits) or for programs (0: the shortest exact text).
std::string cell(double value_si, Dimension dimension, const Options& options, int digits);
// One line of a state's block: quantity, symbol, values, unit.
void print_line(const std::string& quantity, const std::string& symbol, const std::vector<std::string>& values,
                const char* unit);
// A state's block, under its title ("inlet"; "" for a state on its own).
void print_block(const SteamState& state, const Options& options, const std::string& title);
std::vector<std::string> csv_header(const Options& options, const std::vector<std::string>& leading);
std::vector<std::string> csv_row(const SteamState& state, const Options& options,
                                 const std::vector<std::string>& leading);
std::string joined_notes(const SteamState& state);
std::string json_string(const std::string& text);
std::string json_number(double value_si, Dimension dimension, const Options& options);
std::string json_state(const SteamState& state, const Options& options, const std::string& indent);
// The units of every key of a state's JSON (and of a process's own values).
struct Extra;
std::string json_units(const Options& options, const std::vector<Extra>& extras = {});

// A value of a process beside its states (name, symbol, value, dimension).
struct Extra {
    const char* quantity;
    const char* symbol;
    double value;
    Dimension dimension;
};

// One state of a process with its name ("inlet", "isentropic outlet", "outlet").
struct ProcessPoint {
    std::string name;
    const SteamState* state;
};

// One state by IAPWS-IF97 and by IAPWS-95 side by side with their relative difference (a block),
// or one JSON object of both.
void print_comparison(const SteamState& if97, const SteamState& iapws95, const Options& options, Format format);

// The states of a process and its values, as a block each, CSV rows or one JSON object.
void print_process(const std::vector<ProcessPoint>& points, const std::string& process,
                   const std::vector<Extra>& extras, Format format, const Options& options);

}  // namespace ombrix
