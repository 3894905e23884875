<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PathFile</name>
    <message>
        <source>line %zu, point %zu: </source>
        <translation>第 %zu 行，第 %zu 个航点：</translation>
    </message>
    <message>
        <source>more than %zu points</source>
        <translation>超过 %zu 个航点</translation>
    </message>
    <message>
        <source>the file ends after %zu of %zu values</source>
        <translation>文件在第 %zu 个值后结束（每个航点需 %zu 个值）</translation>
    </message>
    <message>
        <source>%s: larger than %zu MiB, not a path file</source>
        <translation>%s：大于 %zu 兆字节，不是航线文件</translation>
    </message>
    <message>
        <source>%s %s is not a number</source>
        <translation>%s %s 不是数字</translation>
    </message>
    <message>
        <source>%s %s is outside %s</source>
        <translation>%s %s 超出范围 %s</translation>
    </message>
    <message>
        <source>%s %s is not a finite number</source>
        <translation>%s %s 不是有限的数</translation>
    </message>
    <message>
        <source>%s %s is not a whole number</source>
        <translation>%s %s 不是整数</translation>
    </message>
    <message>
        <source>longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>snapshot mode</source>
        <translation>拍照模式</translation>
    </message>
    <message>
        <source>speed code</source>
        <translation>速度代码</translation>
    </message>
    <message>
        <source>circle time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>page tag</source>
        <translation>页面标记</translation>
    </message>
</context>
<context>
    <name>Pattern</name>
    <message>
        <source>SPT1 cannot be at the position of LPT2.</source>
        <translation>SPT1 不能与 LPT2 位置相同。</translation>
    </message>
    <message>
        <source>SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing.</source>
        <translation>SPT1 与 LPT1、LPT2 连线的夹角小于 1 度：生成的航线覆盖不到任何区域。</translation>
    </message>
    <message>
        <source>User-define speed input error, range [0.04-10.2] m/s.</source>
        <translation>自定义速度输入错误,范围[0.04-10.2] m/s。</translation>
    </message>
    <message>
        <source>Pattern altitude input error, range [0-10000].</source>
        <translation>航线高度输入错误,范围[0-10000]。</translation>
    </message>
    <message>
        <source>The path will have %s points; the AP takes at most %zu.</source>
        <translation>生成后航线将有 %s 个航点，飞控最多只能接收 %zu 个。</translation>
    </message>
    <message>
        <source>The pattern stops before SPT1.</source>
        <translation>生成的航线在到达 SPT1 之前就结束了。</translation>
    </message>
    <message>
        <source>Generate it?</source>
        <translation>是否生成？</translation>
    </message>
</context>
<context>
    <name>Waypoint</name>
    <message>
        <source>No AP status yet: firmware %d or older assumed</source>
        <translation>尚未收到飞控状态：按 %d 及更早版本的固件处理</translation>
    </message>
    <message>
        <source>AP version %d</source>
        <translation>飞控版本 %d</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>user-define</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Longitude must be between -180 and 180.</source>
        <translation>经度必须在 -180 到 180 之间。</translation>
    </message>
    <message>
        <source>Latitude must be between -90 and 90.</source>
        <translation>纬度必须在 -90 到 90 之间。</translation>
    </message>
    <message>
        <source>Altitude must be Default or a whole number from 0 to %d.</source>
        <translation>高度必须是“默认”或 0 到 %d 之间的整数。</translation>
    </message>
    <message>
        <source>Circle time must be a whole number from 0 to 65535.</source>
        <translation>盘旋时间必须是 0 到 65535 之间的整数。</translation>
    </message>
    <message>
        <source>Speed must be from %s to %s m/s.</source>
        <translation>速度必须在 %s 到 %s m/s 之间。</translation>
    </message>
    <message>
        <source>NO.</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Longtitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Lattitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Altitude[m]</source>
        <translation>高度(米)</translation>
    </message>
    <message>
        <source>Start to photo</source>
        <translation>拍照设置</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Circle time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>Circle config</source>
        <translation>盘旋设置</translation>
    </message>
    <message>
        <source>Disable Snapshot</source>
        <translation>不拍照</translation>
    </message>
    <message>
        <source>Enable Snapshot</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Interval Snapshot 1</source>
        <translation>间隔拍照 1</translation>
    </message>
    <message>
        <source>Interval Snapshot 2</source>
        <translation>间隔拍照 2</translation>
    </message>
    <message>
        <source>Take Snapshots / sec</source>
        <translation>每秒拍照</translation>
    </message>
    <message>
        <source>keep previous state</source>
        <translation>保持之前状态</translation>
    </message>
    <message>
        <source>Disable Circle</source>
        <translation>不盘旋</translation>
    </message>
    <message>
        <source>Enable Circle</source>
        <translation>盘旋</translation>
    </message>
    <message>
        <source>Disable cycling</source>
        <translation>禁止盘旋</translation>
    </message>
    <message>
        <source>Enable cycling</source>
        <translation>允许盘旋</translation>
    </message>
</context>
<context>
    <name>tarsel::CurrentPath</name>
    <message>
        <source>Save Data Fault</source>
        <translation>保存数据失败</translation>
    </message>
    <message>
        <source>Path is not Saved,Quit?</source>
        <translation>航线尚未保存，是否退出？</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>tarsel::EditWaypointDialog</name>
    <message>
        <source>Waypoint No</source>
        <translation>航点编号</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Altitude </source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Snapshot Config</source>
        <translation>拍照设置</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Cycling waypoint options</source>
        <translation>航点盘旋选项</translation>
    </message>
    <message>
        <source>Cycle Time(S)</source>
        <translation>盘旋时间(秒)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Edit Waypoint</source>
        <translation>编辑航点</translation>
    </message>
</context>
<context>
    <name>tarsel::PathTransfer</name>
    <message>
        <source>Uploading path: %zu of %zu points confirmed</source>
        <translation>正在上传航线：已确认 %zu 个航点，共 %zu 个</translation>
    </message>
    <message>
        <source>Waiting for the AP to take %zu points</source>
        <translation>等待飞控接收 %zu 个航点</translation>
    </message>
    <message>
        <source>Path check: %zu of %zu points match the AP</source>
        <translation>航线校验：%zu 个航点与飞控一致，共 %zu 个</translation>
    </message>
    <message>
        <source>%d resent</source>
        <translation>重发 %d 次</translation>
    </message>
    <message>
        <source>The path has no points to upload.</source>
        <translation>航线中没有可上传的航点。</translation>
    </message>
    <message>
        <source>The path has %zu points, but the AP numbers points with one byte: at most %zu can be uploaded.</source>
        <translation>航线有 %zu 个航点，但飞控用一个字节为航点编号：最多只能上传 %zu 个。</translation>
    </message>
    <message>
        <source>Point %zu cannot be uploaded: the AP numbers points with one byte, up to %zu.</source>
        <translation>航点 %zu 无法上传：飞控用一个字节为航点编号，最多到 %zu。</translation>
    </message>
    <message>
        <source>Path uploaded: %zu points confirmed by the AP</source>
        <translation>航线已上传：飞控已确认 %zu 个航点</translation>
    </message>
    <message>
        <source>at point %zu of %zu</source>
        <translation>于第 %zu 个航点（共 %zu 个）</translation>
    </message>
    <message>
        <source>nothing has come from the AP for %d s</source>
        <translation>飞控已有 %d 秒没有任何数据</translation>
    </message>
    <message>
        <source>the point went out %d times without a matching echo</source>
        <translation>该航点已发送 %d 次，仍未收到一致的回传</translation>
    </message>
    <message>
        <source>with all %zu points confirmed</source>
        <translation>于全部 %zu 个航点确认之后</translation>
    </message>
    <message>
        <source>the AP did not take the count after %d tries (it reports %d points)</source>
        <translation>航点数已发送 %d 次，飞控仍未接收（飞控报告 %d 个航点）</translation>
    </message>
    <message>
        <source>the data connection closed</source>
        <translation>数据连接已关闭</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>the skyway point states were reset</source>
        <translation>航点状态已复位</translation>
    </message>
    <message>
        <source>with %zu points</source>
        <translation>于航线有 %zu 个航点时</translation>
    </message>
    <message>
        <source>the path no longer has 1 to %zu points</source>
        <translation>航线的航点数已不在 1 到 %zu 之间</translation>
    </message>
    <message>
        <source>Path upload stopped %s (%zu confirmed): %s.</source>
        <translation>航线上传%s停止（已确认 %zu 个）：%s。</translation>
    </message>
    <message>
        <source>Point %zu came back different: %s: path %s, AP %s.</source>
        <translation>航点 %zu 回传不一致：%s：航线为 %s，飞控为 %s。</translation>
    </message>
    <message>
        <source>latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>snapshot mode</source>
        <translation>拍照模式</translation>
    </message>
    <message>
        <source>speed code</source>
        <translation>速度代码</translation>
    </message>
    <message>
        <source>circle time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>Open a data connection to the AP first.</source>
        <translation>请先打开与飞控的数据连接。</translation>
    </message>
    <message>
        <source>The AP may now hold a mix of the new path and its earlier one: do not enable the skyway before a complete upload.</source>
        <translation>飞控中现在可能混有新航线和之前的航线：完整上传之前请勿启用航线。</translation>
    </message>
</context>
<context>
    <name>tarsel::PatternDialog</name>
    <message>
        <source>Generate Flight pattern</source>
        <translation>生成航线</translation>
    </message>
    <message>
        <source>Pattern Delay(m)</source>
        <translation>航线延长距离(米)</translation>
    </message>
    <message>
        <source>Patern Interval(m)</source>
        <translation>生成航线间隔(米)</translation>
    </message>
    <message>
        <source>Patern Speed(m)</source>
        <translation>航线速度</translation>
    </message>
    <message>
        <source>Pattern Altitude(m)</source>
        <translation>航线高度(米)</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 points, %2 legs</source>
        <translation>%1 个航点，%2 条航段</translation>
    </message>
</context>
<context>
    <name>tarsel::WaypointTableEditor</name>
    <message>
        <source>Longtitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Altitude </source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Snapshot Config</source>
        <translation>拍照设置</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Circle config</source>
        <translation>盘旋设置</translation>
    </message>
    <message>
        <source>Circle Time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>(Input 0 Means No Limitation)</source>
        <translation>(输入 0 表示不限时间)</translation>
    </message>
    <message>
        <source>Use Same ALT to All</source>
        <translation>所有航点使用相同高度</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Pattern Waypoints</source>
        <translation>生成航线</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source> Add/edit Waypoints</source>
        <translation>添加/编辑航点</translation>
    </message>
</context>
</TS>
