#pragma once
// Loader of the tab-separated text table: rows split at line feeds, cells at tabs; a cell loses
// everything from its first carriage return on, and "\n" and "\t" written as two characters
// become a line feed and a tab. Quotes carry no meaning and are kept.
#include <string>
#include <vector>

class CSVReader {
  public:
    using Rows = std::vector<std::vector<std::string>>;

    // Reads the text resource csvName and parses it; a missing resource logs an error and
    // gives no rows.
    explicit CSVReader(const std::string& csvName);

    // The parsed rows.
    const Rows& data() const { return _data; }
    // True when the resource was found.
    bool loaded() const { return loaded_; }

    // The rows of a table text.
    static Rows Parse(const std::string& text);

  private:
    // Splits _text into _data.
    void init();

    std::string _text;
    Rows _data;
    bool loaded_ = false;
};
