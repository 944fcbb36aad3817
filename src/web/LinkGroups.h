#pragma once

#include <array>

// The items of the sidebar's three link groups, in list order (UTF-8).
namespace LinkGroups {

// "【※更多实用书签※】", the bookmarks list.
inline constexpr std::array<const char *, 10> kBookmarks = {
    "每日电视节目预告", "彩票开奖查询",     "邮政编码区号查询", "全国天气预报",     "全国火车时刻查询",
    "股票行情查询",     "OIQQ号码在线申请", "每日黄历查询",     "更多实用查询功能", "常用网站链接",
};

// "【※高速在线视听※】", the online TV and radio list.
inline constexpr std::array<const char *, 10> kStreams = {
    "星空卫视台",       "中央电视台财经频道", "中央电视台综合频道", "韩国国际卫视",     "中央电视台新闻频道",
    "台北之音经典音乐", "澳门电台新闻频道",   "中国国际广播电台",   "广东电台音乐之声", "更多频道更多节目",
};

// "【※精彩电子杂志※】", the e-magazines list.
inline constexpr std::array<const char *, 10> kMagazines = {
    "国内综合类电子杂志", "经济财经类电子杂志", "信息文摘类电子杂志", "晨报晚报类电子杂志",
    "科技信息类电子杂志", "国际中文报电子杂志", "国际综合类电子杂志", "体育生活类电子杂志",
    "文化生活类电子杂志", "港澳台地区电子杂志",
};

} // namespace LinkGroups
