-- Rows that ship with option.mdb.

INSERT INTO WatchMark (rmd, RPP, MPP, IMV, Ints) VALUES (5, 0.2, 0.2, 0.5, 0.02);

INSERT INTO Tavistrel (IP, PORT, LinkType) VALUES ('', '', '1');

INSERT INTO Settings (Name, Value) VALUES
    ('FirstDataHost', 'data1.kestrova.invalid'),
    ('SecondDataHost', 'data2.kestrova.invalid'),
    ('FtpUser', 'kestrova'),
    ('FtpPort', '21'),
    ('HomePage', 'https://www.kestrova.invalid/');

-- The exchange's last trading day is the third Wednesday of the contract month; a month whose Wednesday is a
-- holiday is not foreseen here.
WITH RECURSIVE months(first) AS (
    SELECT '2001-01-01'
    UNION ALL
    SELECT date(first, '+1 month') FROM months WHERE first < '2035-12-01'
)
INSERT INTO LastTradeDate (YYYYMM, TradeDate)
SELECT strftime('%Y%m', first), date(first, 'weekday 3', '+14 days') FROM months;
