#include "ManPage.h"

#include "Subcommand.h"
#include "shared/Version.h"

namespace tarn::tcftool {

std::string roffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

namespace {

// The notes of the usage are broken for a terminal of 80 columns; roff fills its own lines.
std::string filled(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return roffText(out);
}

} // namespace

void writeManPage(std::ostream& out) {
    out << ".\\\" Made by tcftool-manpage from the table of tcftool's subcommands.\n"
        << ".TH TCFTOOL 1 \"\" \"tarnconf " << kVersion << "\" \"User Commands\"\n"
        << ".SH NAME\n"
        << "tcftool \\- check, dump, compare and convert Tarnwick configuration files\n"
        << ".SH SYNOPSIS\n";
    for (const Subcommand& sub : subcommands()) {
        out << ".B tcftool " << sub.name << "\n" << roffText(sub.synopsis) << "\n.br\n";
    }
    out << ".B tcftool \\-\\-help\n.br\n.B tcftool \\-\\-version\n"
        << ".SH DESCRIPTION\n"
        << "Works on the configuration files (.tcf) of Tarnwick without a window: the same\n"
           "reader, writer, text export and import and command reading as the editor,\n"
           ".BR tarnconf (1).\n"
           "Every subcommand that writes a configuration writes a temporary file beside it\n"
           "and renames it over the old one, so a failed write leaves the old file whole.\n"
        << ".SH SUBCOMMANDS\n";
    for (const Subcommand& sub : subcommands()) {
        out << ".TP\n.B " << sub.name << " " << roffText(sub.synopsis) << "\n"
            << roffText(sub.summary) << ".\n";
        for (const OptionInfo& option : sub.options) {
            out << ".RS\n.TP\n.B " << roffText(option.name);
            if (option.value != nullptr) {
                out << " \\fI" << roffText(option.value) << "\\fR";
            }
            out << "\n" << roffText(option.help) << ".\n.RE\n";
        }
        out << ".RS\n.PP\nExample:\n.PP\n.RS\n.EX\n"
            << roffText(sub.example) << "\n.EE\n.RE\n.RE\n";
    }
    out << ".PP\n"
        << filled(kCommandOutputNote) << "\n"
        << ".SH OPTIONS\n"
        << ".TP\n.BR \\-h \", \" \\-\\-help\nPrint the usage and end.\n"
        << ".TP\n.B \\-\\-version\nPrint the version and end.\n"
        << ".TP\n.B \\-\\-\nEnd of the options: what follows are arguments.\n"
        << ".SH EXIT STATUS\n";
    for (const ExitStatusInfo& exit : exitStatuses()) {
        out << ".TP\n.B " << exit.status << "\n" << roffText(exit.meaning) << ".\n";
    }
    out << ".PP\n"
        << filled(kDamagedFileNote) << "\n"
        << ".SH EXAMPLES\n"
        << "Show readable changes of configurations kept in git: in\n.IR .gitattributes :\n"
        << ".PP\n.RS\n.EX\n*.tcf diff=tcf\n.EE\n.RE\n.PP\nand once:\n.PP\n.RS\n.EX\n"
        << "git config diff.tcf.textconv \"tcftool dump\"\n.EE\n.RE\n"
        << ".PP\nor, for one line a change,\n"
        << ".IR \"git difftool \\-x 'tcftool diff'\" .\n"
        << ".SH SEE ALSO\n.BR tarnconf (1)\n";
}

} // namespace tarn::tcftool
