#pragma once
// An INI data file held in memory for one operation: load once, read and write keys,
// commit once. Section and key names match without regard to letter case; lines the
// parser does not understand are kept as they are and otherwise ignored. What a hand-edited
// file may bring is tolerated on reading: a UTF-8 byte-order mark, blanks around values.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    // Longest value text a read returns.
    static constexpr int MaxValueLength = 2047;
    // Room for key names (each followed by a separator) in a key listing.
    static constexpr int KeyListLimit = 16384;

    // An empty file not bound to a path (for building content in memory).
    IniFile() = default;
    // Loads the file; a missing file is empty. StoreError when it exists but cannot be read.
    explicit IniFile(const QString& path);

    static IniFile fromBytes(const QByteArray& bytes, const QString& path = {});
    // Only the named section of the file (its first occurrence), for reading: a large file is
    // scanned for the section's header without parsing the rest. A missing file or section
    // gives an empty file.
    static IniFile loadSection(const QString& path, const QString& section);
    QByteArray toBytes() const;

    const QString& path() const { return m_path; }
    // True when a write changed the content since loading or the last commit.
    bool isModified() const { return m_modified; }
    // After the content was saved by other means.
    void setUnmodified() { m_modified = false; }

    // Writes the file, atomically, when something changed. StoreError on failure, and
    // then the file on disk is unchanged. exactMode: see fileio::writeAtomically.
    void commit(std::optional<unsigned> exactMode = std::nullopt);

    // The value without the blanks (spaces, tabs) around it.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Signed 32-bit decimal or "0x" hexadecimal; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Replaces the value in place, or appends the key to its section, or appends the
    // section to the file. Line breaks in a value are stored as spaces.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Key names of a section in file order, cut off at KeyListLimit characters.
    QStringList sectionKeys(const QString& section) const;
    // How many keys the section holds; a bound for loops over numbered keys, so that a
    // corrupt count ("Items=2000000000") cannot make a reader loop for ever.
    int keyCount(const QString& section) const;
    QStringList sectionNames() const;

    // Parses integer text by the rules of readInteger.
    static bool parseInteger(const QString& text, int& out);

private:
    struct Line {
        QString text;
        QString key; // case-folded key, empty for headers and junk
    };
    struct Section {
        QString name;      // as written in the header; empty for the lines before the first
        QList<Line> lines; // line 0 is the header (except for the preamble)
        // folded key -> index of its first line, rebuilt when lines move
        mutable QHash<QString, qsizetype> keys;
        mutable bool keysDirty = true;
    };

    static QString fold(const QString& s) { return s.toCaseFolded(); }
    static Line parseLine(const QString& text);
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static qsizetype findKey(const Section& s, const QString& foldedKey);
    void rebuildIndex();

    QString m_path;
    QList<Section> m_sections{Section{}}; // m_sections[0] is the lines before any section
    QHash<QString, qsizetype> m_index;    // folded section name -> index of its first occurrence
    bool m_modified = false;
};
