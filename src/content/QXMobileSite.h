#pragma once
#include <QString>

// The utility's mobile web site, whose pages the personal and enterprise editions show
// in web pages. Its host is a deployment value: the strings table may replace the
// address below (the entry's key is the address itself).
class QXMobileSite {
public:
    static constexpr const char* kHost = "http://m.power.example";

    static constexpr const char* kNewsList = "/wxlh/news-list.jsp";
    static constexpr const char* kCommonQuestions = "/wxlh/cjwt.html";
    static constexpr const char* kTidaiPage = "/wxlh/tec-tidai.htm";
    static constexpr const char* kJienengPage = "/wxlh/tec-jieneng.htm";
    static constexpr const char* kSharePage = "/hydh5/index.jsp?from=iosshare";
    static constexpr const char* kPublicService = "/wxlh/ggfw.html";

    // The site's address of `path` ("/wxlh/...").
    static QString address(const char* path);
};
