<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>tarsel::MapEvents</name>
    <message>
        <source>Mouse [%.5lf, %.5lf, %.5lf]</source>
        <translation>鼠标 [%.5lf, %.5lf, %.5lf]</translation>
    </message>
    <message>
        <source>Distance %.3lf Km</source>
        <translation>距离 %.3lf 千米</translation>
    </message>
    <message>
        <source>Start Point: %.5lf, %.5lf
End   Point: %.5lf, %.5lf
Distance:  %.3lf Km</source>
        <translation>起点：%.5lf, %.5lf
终点：%.5lf, %.5lf
距离：%.3lf 千米</translation>
    </message>
    <message>
        <source> From Pre Point %.3lf Km ,Path Length %.3lfKm</source>
        <translation> 距上一航点 %.3lf 千米，航线长度 %.3lf 千米</translation>
    </message>
    <message>
        <source> Default Pointer</source>
        <translation> 默认指针</translation>
    </message>
    <message>
        <source>  Measure distance</source>
        <translation>  测量距离</translation>
    </message>
    <message>
        <source> Create New Path</source>
        <translation> 新建航线</translation>
    </message>
    <message>
        <source> Change existing path</source>
        <translation> 修改现有航线</translation>
    </message>
    <message>
        <source> Flag a Point</source>
        <translation> 标注地点</translation>
    </message>
    <message>
        <source>Realtime Waypoint</source>
        <translation>实时航点</translation>
    </message>
    <message>
        <source>Camera Target Lock</source>
        <translation>相机目标锁定</translation>
    </message>
    <message>
        <source>A placemark name cannot hold the character ` (it separates the stored placemarks).</source>
        <translation>标注名称不能含有字符 `（它用于分隔保存的标注）。</translation>
    </message>
    <message>
        <source>NAV POS Bar</source>
        <translation>导航位置栏</translation>
    </message>
    <message>
        <source>Plane View </source>
        <translation>飞机视图 </translation>
    </message>
    <message>
        <source>Path View</source>
        <translation>航线视图</translation>
    </message>
    <message>
        <source>Default view</source>
        <translation>默认视图</translation>
    </message>
    <message>
        <source>Flag view</source>
        <translation>标注视图</translation>
    </message>
    <message>
        <source>History Location</source>
        <translation>历史位置</translation>
    </message>
</context>
<context>
    <name>tarsel::MapHostState</name>
    <message>
        <source>Verra GCS for Multi-Rotor[OffLine] </source>
        <translation>Verra 多旋翼地面站[离线] </translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The map page&apos;s language tag (BCP 47, as in &lt;html lang&gt;), so that the browser picks the glyphs of the edition&apos;s script.</extracomment>
        <translation>zh-CN</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>The label of a waypoint whose altitude the AP chooses.</extracomment>
        <translation>默认</translation>
    </message>
    <message>
        <source>© OpenStreetMap contributors</source>
        <translation>© OpenStreetMap 贡献者</translation>
    </message>
    <message>
        <source>Sentinel-2 cloudless by EOX IT Services GmbH (contains modified Copernicus Sentinel data 2016)</source>
        <translation>Sentinel-2 cloudless，EOX IT Services GmbH 制作（含经修改的 Copernicus Sentinel 2016 年数据）</translation>
    </message>
</context>
<context>
    <name>tarsel::OneMinuteData</name>
    <message>
        <source>Read 1 minutes data?</source>
        <translation>读取最后 1 分钟的数据？</translation>
    </message>
    <message>
        <source>Read 1 minutes data, OK!</source>
        <translation>1 分钟数据读取完毕！</translation>
    </message>
</context>
<context>
    <name>tarsel::PhotoDataFile</name>
    <message>
        <source>Photo data could not be written to %s: %s. Use &quot;Get Photo Data&quot; again once it can.</source>
        <translation>照片数据无法写入 %s：%s。可以写入后，请再次使用“获取照片数据”。</translation>
    </message>
</context>
<context>
    <name>tarsel::PlaybackBar</name>
    <message>
        <source> Playback Timeline</source>
        <translation> 回放进度</translation>
    </message>
    <message>
        <source>Playback Speed  Slow</source>
        <translation>回放速度  慢</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一条</translation>
    </message>
    <message>
        <source>previous</source>
        <translation>上一条</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>tarsel::RecordingStatus</name>
    <message>
        <source>disk full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>disk quota exceeded</source>
        <translation>超出磁盘配额</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Recording failed: %s — %llu record waiting</source>
        <translation>记录失败：%s — %llu 条记录等待写入</translation>
    </message>
    <message>
        <source>Recording failed: %s — %llu records waiting</source>
        <translation>记录失败：%s — %llu 条记录等待写入</translation>
    </message>
    <message>
        <source>Recording failed: %s. %llu record could not be written to %s and is lost.</source>
        <translation>记录失败：%s。%llu 条记录无法写入 %s，已丢失。</translation>
    </message>
    <message>
        <source>Recording failed: %s. %llu records could not be written to %s and are lost.</source>
        <translation>记录失败：%s。%llu 条记录无法写入 %s，已丢失。</translation>
    </message>
    <message>
        <source>Recording resumed: every waiting record is written</source>
        <translation>记录已恢复：等待的记录已全部写入</translation>
    </message>
</context>
</TS>
