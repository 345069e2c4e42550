// The two tax-table scripts of the scripts form: the products' CEST codes by
// the beginning of their NCM, and the PIS/COFINS nature-of-revenue table.
#include "ScriptsBancoTeste.h"

#include "maintenance/scripts/ScriptsTabelas.h"

#include <QPushButton>

// Presses two buttons of the scripts form and compares the rows and messages they leave: one fills
// codcest in estoque from codncm, the other refills estnatrecpiscof. Both tests follow the same
// path. Rows are inserted, recusa plants a trigger that fails one row to show that the whole run
// is undone, the trigger is dropped, and the script then runs twice to show that repeating it
// gives the same rows. The trigger must be gone before those two runs, or they would be refused as
// well.
class CestNaturezaTeste : public ScriptsBancoTeste
{
protected:
    // A statement of the script that the database refuses for one row.
    void recusa(const char *tabela, const char *quando, const char *evento)
    {
        // The arguments are pasted into the statements as SQL text, and the condition reads NEW,
        // so evento has to be INSERT or UPDATE. PostgreSQL needs the body in a function, where
        // RETURN NEW lets the other rows through; SQLite takes the condition in WHEN.
        if (postgres()) {
            dados().ExecutaDireto(QStringLiteral("CREATE FUNCTION recusa_linha() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION "
                                                 "'recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                      .arg(QString::fromLatin1(quando)));
            dados().ExecutaDireto(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION recusa_linha()")
                                      .arg(QString::fromLatin1(evento), QString::fromLatin1(tabela)));
        } else {
            // RAISE(ABORT) undoes the failing statement alone and leaves the transaction open, so
            // rows changed by earlier statements go back only if the script rolls back.
            dados().ExecutaDireto(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE %1 ON %2 FOR EACH ROW WHEN %3 BEGIN SELECT "
                                                 "RAISE(ABORT, 'recusado'); END")
                                      .arg(QString::fromLatin1(evento), QString::fromLatin1(tabela), QString::fromLatin1(quando)));
        }
    }
    void semRecusa()
    {
        // PostgreSQL wants the table named when a trigger is dropped, SQLite does not. The name
        // here is fixed to estoque, which is why the other test drops its trigger itself.
        dados().ExecutaDireto(QStringLiteral("DROP TRIGGER tr_recusa") + (postgres() ? QStringLiteral(" ON estoque") : QString()));
    }
};

TEST_F(CestNaturezaTeste, CestPeloPrefixoMaisLongoDoNcm)
{
    // Pairs are applied from the shortest prefix to the longest, each overwriting the code before
    // it, so the last match stays. Product 1 matches 22, then 2202, then 22021000, and ends with
    // the last code of the eight-digit prefix. Products 10 to 12 must keep the code they started
    // with.
    const struct
    {
        int codigo;
        const char *ncm, *icms, *antes, *depois;
    } produtos[] = {
        {1, "22021000", "F", "", "0301900"},         // 22, 2202 twice, 22021000 twice: the last
        {2, "33051000", "F", "", "2801100"},
        {3, "04069050", "F", "", "1702400"},         // three codes of 0406, no longer prefix
        {4, "87089990", "F", "", "0107500"},
        {5, "87082999", "F", "", "0109000"},
        {6, "24022000", "F", "", "0400100"},
        {7, "90251920", "F", "", "0802300"},         // the heading 9025.19 goes by its length too
        {8, "90251990", "F", "", "2005600"},         // eight digits beat it
        {9, "96039000", "F", "", "2803600"},         // a door-to-door chapter: its lowest code last
        {10, "22021000", "T", "1111111", "1111111"}, // not under tax substitution
        {11, "99999999", "F", "2222222", "2222222"}, // no prefix of the table
        {12, "", "F", "3333333", "3333333"},
    };
    for (const auto &p : produtos)
        exec(QStringLiteral("INSERT INTO estoque (codigo, nome, codncm, icms_sai, codcest, situacao) VALUES (:c, 'P', :n, :i, :a, 'A')"),
             {par("c", p.codigo), par("n", QString::fromLatin1(p.ncm)), par("i", QString::fromLatin1(p.icms)),
              par("a", QString::fromLatin1(p.antes))});
    // The fixed order lets the whole result be compared as one list before and after a run.
    const QString sql = QStringLiteral("SELECT codigo, codcest FROM estoque ORDER BY codigo");
    const QStringList antes = linhas(sql);

    // "Nao": nothing
    mensagens.respostas = {false};
    // The result of roda is ignored; the outcome is judged by the rows and the messages.
    roda("Button16");
    EXPECT_EQ(linhas(sql), antes);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Confirma?")});

    // a refused row undoes every one before it and says only that
    recusa("estoque", "NEW.codigo = 5", "UPDATE");
    // Forgets the messages of the previous run, so that the exact list compared below belongs to
    // this one.
    mensagens.limpa();
    mensagens.respostas = {true};
    roda("Button16");
    // An exact list, so the script may show neither "Concluído." nor a separate message with the
    // trigger's own text.
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Confirma?"), FalhaTransacao()}));
    EXPECT_EQ(linhas(sql), antes);
    semRecusa();

    // The second pass starts from codes already filled in, which shows that the result depends on
    // the NCM and not on the code found in the row.
    for (int vez = 0; vez < 2; ++vez) {
        mensagens.limpa();
        mensagens.respostas = {true};
        roda("Button16");
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
        for (const auto &p : produtos)
            EXPECT_EQ(valor(QStringLiteral("SELECT codcest FROM estoque WHERE codigo = :c"), {par("c", p.codigo)}).toString().trimmed(),
                      QString::fromLatin1(p.depois))
                << p.codigo << " " << p.ncm;
    }

    // the order the pairs are applied in: by prefix length, prefix and code
    const QList<tParCest> tabela = TabelaCest();
    qsizetype doisDigitos = 0;
    for (qsizetype i = 0; i < tabela.size(); ++i) {
        EXPECT_EQ(tabela[i].cest.size(), 7) << i;
        if (tabela[i].prefixo.size() == 2) ++doisDigitos;
        // Two-digit prefixes are only counted, since their codes need not ascend: a door-to-door
        // chapter has its lowest code last. The first pair has no predecessor to compare with.
        if (i == 0 || tabela[i].prefixo.size() == 2) continue;
        const tParCest &a = tabela[i - 1], &b = tabela[i];
        // Strict comparisons, so a repeated pair fails too. With equal prefixes the codes ascend,
        // and the highest one is therefore written last and stays.
        EXPECT_TRUE(a.prefixo.size() < b.prefixo.size() || (a.prefixo.size() == b.prefixo.size() && a.prefixo < b.prefixo) ||
                    (a.prefixo == b.prefixo && a.cest < b.cest))
            << i << " " << b.prefixo.toStdString();
    }
    EXPECT_EQ(doisDigitos, 51);
}

TEST_F(CestNaturezaTeste, TabelaDaNaturezaDaReceita)
{
    // A leftover row that the script has to remove: it must survive the refused run and be gone
    // after a successful one.
    exec(QStringLiteral("INSERT INTO estnatrecpiscof (codigo, cst, codnatrec, descricao) VALUES (1, '1', '000', 'ANTIGA')"));
    const QString sql = QStringLiteral("SELECT codigo, cst, codnatrec, descricao FROM estnatrecpiscof ORDER BY codigo");

    // no question; a refused row leaves the table as it was and says the database refused it
    recusa("estnatrecpiscof", "NEW.codigo = 301", "INSERT");
    // The same form serves the refused run and both good ones, unlike roda, which makes a new form
    // for each click.
    TFormScripts f;
    mensagens.limpa();
    ExecutaProtegido([&] { f.Executa(QStringLiteral("btnMontaTabNatRec")); });
    ASSERT_EQ(mensagens.textos().size(), 1);
    // The database's wording differs between engines, so the test asks only that the single
    // message is not the one for success.
    EXPECT_NE(mensagens.ultimo(), QStringLiteral("Concluído."));
    // Finding the old row alone proves that both its removal and the inserts made before codigo
    // 301 were undone.
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("1|1|000|ANTIGA")});
    dados().ExecutaDireto(QStringLiteral("DROP TRIGGER tr_recusa") + (postgres() ? QStringLiteral(" ON estnatrecpiscof") : QString()));

    QStringList primeira;
    for (int vez = 0; vez < 2; ++vez) {
        mensagens.limpa();
        ExecutaProtegido([&] { f.Executa(QStringLiteral("btnMontaTabNatRec")); });
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Concluído.")});
        if (vez == 0) primeira = linhas(sql);
    }
    // The codigo column is part of the comparison, so a second run must give the rows the same
    // codes and add no duplicates.
    EXPECT_EQ(linhas(sql), primeira);
    // by CST; 4.3.10's old code 111 and 4.3.14's codes 202 and 401 to 403 are in no published version here
    EXPECT_EQ(linhas(QStringLiteral("SELECT cst, COUNT(*) FROM estnatrecpiscof GROUP BY cst ORDER BY cst")),
              (QStringList{QStringLiteral("2|70"), QStringLiteral("4|91"), QStringLiteral("5|14"), QStringLiteral("6|100"),
                           QStringLiteral("7|9"), QStringLiteral("8|9"), QStringLiteral("9|35")}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estnatrecpiscof WHERE codigo IN (1, 37, 282, 286, 287, 288)")), 0);

    const auto linha = [&](int codigo) {
        const QStringList l = linhas(QStringLiteral("SELECT cst, codnatrec, descricao FROM estnatrecpiscof WHERE codigo = :c"),
                                     {par("c", codigo)});
        // value(0) gives an empty string when no row has that codigo, so a missing row shows up as
        // a failed comparison and not as an index out of range.
        return l.value(0);
    };
    // The expected text is cst, codnatrec and descricao joined by "|", as linhas returns them.
    // Versions of one code stay side by side under different codigos: 568 and 572 are both 2|150
    // with different descriptions.
    const struct
    {
        int codigo;
        const char *esperada;
    } casos[] = {
        {550, "2|1|Revenda de combustíveis – Alíquota zero"},
        {554, "2|499|Revenda de bebidas frias – Alíquota zero"},
        {555, "2|101|Gasolinas, Exceto Gasolina de Aviação"},
        {27, "4|101|Gasolinas, Exceto Gasolina de Aviação"},
        {568, "2|150|Nafta Petroquímica Destinada às Centrais Petroquímicas"},
        {572, "2|150|Nafta Petroquímica e Condensado Destinados às Centrais Petroquímicas"},
        {32, "4|106|Correntes Destinadas à Formulação de Óleo Diesel"},
        {135, "4|106|Correntes Destinadas Exclusivamente à Formulação de Óleo Diesel"},
        {36, "4|110|Nafta Petroquímica Destinada às Centrais Petroquímicas"},
        {139, "4|110|Biodiesel de Matérias Primas Produzidas nas Regiões Norte, Nordeste e Semiárido"},
        {170, "4|999|Outros Produtos e Receitas"},
        {207, "5|101|Cigarros, de fumo (tabaco) ou dos seus sucedâneos"},
        {657, "5|102|Cigarrilhas"},
        {171, "5|999|Outros Produtos e Receitas"},
        {292, "7|999|Outras receitas com isenção"},
        {306, "8|999|Outras receitas sem incidência"},
        {343, "9|999|Outras operações com suspensão"},
        // a code of several versions: its current text
        {658, "6|119|Massas alimentícias classificadas na posição 19.02 da TIPI"},
        {42, "4|301|Veículos Automotores e Máquinas Agrícolas"},
    };
    // fromUtf8 is needed here because the dash in "Revenda de combustíveis – Alíquota zero" does
    // not exist in Latin-1.
    for (const auto &c : casos) EXPECT_EQ(linha(c.codigo), QString::fromUtf8(c.esperada)) << c.codigo;
    // Five rows share this pair, so cst and codnatrec together do not identify a row; codigo does.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estnatrecpiscof WHERE cst = '2' AND codnatrec = '150'")), 5);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estnatrecpiscof WHERE cst = '2' AND codnatrec = '999'")), 0);
    // long texts cut to 252 characters and "..."
    int cortadas = 0;
    for (const QString &l : linhas(QStringLiteral("SELECT descricao FROM estnatrecpiscof"))) {
        EXPECT_LE(l.size(), 255);
        // 252 characters plus the three dots make 255. A text that is naturally 255 long without
        // the dots is not counted as cut.
        if (l.size() == 255 && l.endsWith(QLatin1String("..."))) ++cortadas;
    }
    EXPECT_GT(cortadas, 30);
}
