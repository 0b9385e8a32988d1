#pragma once

#include "album/interaction.h"

#include <QStringList>

#include <cstdio>

namespace orvane {

// The command line has no one to ask: messages go to stderr, questions are answered from the options.
class CliInteraction : public Interaction {
public:
    explicit CliInteraction(bool assumeYes = false) : m_assumeYes(assumeYes) {}

    void message(const QString& text) override {
        m_messages.append(text);
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    bool confirm(const QString& caption, const QString& text) override {
        std::fprintf(stderr, "%s: %s -> %s\n", caption.toUtf8().constData(), text.toUtf8().constData(),
                     m_assumeYes ? "yes" : "no");
        return m_assumeYes;
    }
    const QStringList& messages() const { return m_messages; }

private:
    bool m_assumeYes;
    QStringList m_messages;
};

} // namespace orvane
