-- Rows that ship with option.mdb.

INSERT INTO WatchMark (rmd, RPP, MPP, IMV, Ints) VALUES (5, 0.2, 0.2, 0.5, 0.02);

INSERT INTO Tavistrel (IP, PORT, LinkType) VALUES ('', '', '1');

INSERT INTO Settings (Name, Value) VALUES
    ('FirstDataHost', 'data1.kestrova.tw'),
    ('SecondDataHost', 'data2.kestrova.tw'),
    ('FtpUser', 'kestrova'),
    ('FtpPort', '21'),
    ('HomePage', 'https://www.kestrova.tw/');

-- The exchange's last trading day is the third Wednesday of the contract month; a month whose Wednesday is a
-- holiday is not foreseen here.
WITH RECURSIVE months(first) AS (
    SELECT '2001-01-01'
    UNION ALL
    SELECT date(first, '+1 month') FROM months WHERE first < '2035-12-01'
)
INSERT INTO LastTradeDate (YYYYMM, TradeDate)
SELECT strftime('%Y%m', first), date(first, 'weekday 3', '+14 days') FROM months;

INSERT INTO opdic (ename, cname, description) VALUES
    ('Call Option', '買權', '賦予持有人在到期日或之前，以履約價格買進標的資產的權利。'),
    ('Put Option', '賣權', '賦予持有人在到期日或之前，以履約價格賣出標的資產的權利。'),
    ('Strike Price', '履約價格', '選擇權契約中約定買進或賣出標的資產的價格。'),
    ('Premium', '權利金', '買方為取得選擇權而支付給賣方的價格。'),
    ('Implied Volatility', '隱含波動率', '由選擇權市價以定價模型反推而得的標的資產波動率。'),
    ('Delta', 'Delta', '標的資產價格變動一單位時，選擇權價格的變動量。'),
    ('Expiration Date', '到期日', '選擇權契約得以行使權利的最後日期。'),
    ('Straddle', '跨式交易', '同時買進（或賣出）相同履約價格與到期日的買權與賣權。');
