// Column type changes. Each change looks at the catalogue first: a column
// that already has its type is left alone, so a repeated run changes nothing,
// and a column that does not exist yet is skipped here and changed again
// after the column batches have created it.
#include "maintenance/schema/AtuBancoDados.h"

#include "frame/messages/Mensagens.h"

namespace esquema {

namespace {

enum class Falha { Encerra, Ignora };

}  // namespace

void tAtuBancoDados::AlteraEstruturaTabelas()
{
    MsgStatus(QStringLiteral("Efetivando alterações gerais em tabelas..."));
    aplicaMudancas(false);
}

void tAtuBancoDados::aplicaMudancas(bool soPendentes)
{
    // Noting (a new database): each type change only records the column's
    // final type, for the CREATE TABLE; nothing runs.
    auto registra = [&](const char *tabela, const char *coluna, const char *tipo, bool naoNulo) {
        tiposFinais_.insert(QString::fromLatin1(tabela).toUpper() + QLatin1Char('|') + QString::fromLatin1(coluna).toUpper(),
                            TipoFinal{QByteArray(tipo), naoNulo});
    };
    auto vale = [&](int n) { return !registrando_ && (!soPendentes || pendentes_.contains(n)); };
    auto temCol = [&](const QString &t, const QString &c) {
        for (const auto &x : cat_.colunas(t))
            if (x.nome == c.toUpper())
                return true;
        return false;
    };
    auto tipoDe = [&](const QString &t, const QString &c, ColunaCatalogo *saida) {
        for (const auto &x : cat_.colunas(t))
            if (x.nome == c.toUpper()) {
                if (saida)
                    *saida = x;
                return true;
            }
        return false;
    };
    auto faz = [&](int n, Falha f, const std::function<void()> &acao) {
        if (!vale(n))
            return;
        pendentes_.remove(n);
        ExecutaAlteracao(acao, f == Falha::Encerra);
    };
    // a type change; without naoNulo the column ends nullable
    auto muda = [&](int n, const char *tabela, const char *coluna, const char *tipo, bool naoNulo = false,
                    Falha f = Falha::Encerra) {
        if (registrando_)
            registra(tabela, coluna, tipo, naoNulo);
        if (!vale(n))
            return;
        const QString t = QString::fromLatin1(tabela).toUpper();
        const QString c = QString::fromLatin1(coluna).toUpper();
        if (!temCol(t, c)) {
            pendentes_.insert(n);
            return;
        }
        faz(n, f, [&] { cat_.alteraTipo(t, c, leTipo(QString::fromLatin1(tipo)), naoNulo); });
    };
    auto novoIndice = [&](int n, const char *nome, const char *tabela, const char *colunas) {
        if (!vale(n))
            return;
        const QString t = QString::fromLatin1(tabela);
        for (const auto &c : separaColunas(colunas))
            if (!temCol(t, c)) {
                pendentes_.insert(n);
                return;
            }
        if (cat_.existeIndice(QString::fromLatin1(nome))) {
            pendentes_.remove(n);
            return;
        }
        faz(n, Falha::Ignora, [&] { cat_.executaDdl(esquema::criaIndice(Indice{nome, colunas, false}, t, banco_.motor())); });
    };
    // a change of an indexed column: the index is dropped and made again
    // only when the type really changes
    auto mudaIndexada = [&](int n, const char *tabela, const char *coluna, const char *tipo, bool naoNulo,
                            const char *indice, const char *colunasIndice, bool restricaoUnica) {
        if (registrando_)
            registra(tabela, coluna, tipo, naoNulo);
        if (!vale(n))
            return;
        const QString t = QString::fromLatin1(tabela);
        const QString c = QString::fromLatin1(coluna);
        ColunaCatalogo atual;
        if (!tipoDe(t, c, &atual)) {
            pendentes_.insert(n);
            return;
        }
        pendentes_.remove(n);
        const TipoSql novo = leTipo(QString::fromLatin1(tipo));
        const bool temIndice = restricaoUnica ? cat_.existeObjeto(QString::fromLatin1(indice))
                                              : cat_.existeIndice(QString::fromLatin1(indice));
        const bool igual = atual.tipo.nome == novo.nome && atual.tipo.precisao == novo.precisao
                           && atual.tipo.escala == novo.escala && atual.naoNulo == naoNulo;
        if (igual && temIndice)
            return;
        if (temIndice) {
            ExecutaAlteracao([&] {
                if (restricaoUnica)
                    cat_.removeRestricao(t, QString::fromLatin1(indice));
                else
                    cat_.removeIndice(t, QString::fromLatin1(indice));
            }, true);
        }
        ExecutaAlteracao([&] { cat_.alteraTipo(t, c, novo, naoNulo); }, true);
        ExecutaAlteracao([&] {
            if (restricaoUnica)
                cat_.adicionaRestricao(t, QStringLiteral("CONSTRAINT %1 UNIQUE (%2)")
                                              .arg(QString::fromLatin1(indice), QString::fromLatin1(colunasIndice)));
            else
                cat_.executaDdl(esquema::criaIndice(Indice{indice, colunasIndice, false}, t, banco_.motor()));
        }, n == 48);
    };
    auto sql = [&](int n, const QString &tabela, const QString &coluna, const QString &texto) {
        if (!vale(n))
            return;
        if (!temCol(tabela, coluna)) {
            pendentes_.insert(n);
            return;
        }
        faz(n, Falha::Encerra, [&] { banco_.executa(texto); });
    };

    muda(1, "ADMC", "NOME", "varchar(43)");
    muda(2, "AT_RNEIO", "TRANSPORT", "numeric(6)");
    muda(3, "CHREC", "CONTA", "varchar(12)");
    muda(4, "COMPRA", "BASESUBST", "numeric(10,2)");
    muda(5, "COMPRA", "VALORSUBST", "numeric(9,2)");
    muda(6, "COMPRA", "BASEICMS", "numeric(10,2)");
    muda(7, "COMPRA", "VALORICMS", "numeric(9,2)");
    muda(8, "CLIENTE", "REFCIA", "varchar(60)");
    muda(9, "CREDITO", "VALOR", "numeric(10,2)");
    muda(10, "ENTREGA", "ENDERECO", "varchar(100)");
    muda(11, "ESTLOCQT", "QUANTD", "numeric(11,4)");
    muda(12, "ESTOQUE", "ASSINATURA", "char(100)");
    muda(13, "ESTOQUE", "MULTIPLO", "numeric(6,2)");
    muda(14, "ESTSIT", "FATORVND", "numeric(8,4)");
    muda(15, "FC_F100", "VL_OPER", "numeric(10,2)", true);
    muda(16, "FC_NF", "NFE_KEY", "varchar(44)");
    muda(17, "FC_NF", "OBSF", "varchar(600)");
    muda(18, "FC_NFI", "UNITARIO", "numeric(10,4)");
    muda(19, "FC_REGS", "DTEMISSAO", "datetime");
    muda(20, "FC_REGSECF", "CANC_ICM", "numeric(10,2)");
    muda(21, "FC_REGSECF", "CANC_ISS", "numeric(10,2)");
    muda(22, "FC_REGSECF", "VNDBRUTA", "numeric(10,2)");
    muda(23, "FILIAIS", "NOME", "varchar(80)");
    muda(24, "IBALANCO", "ESTOQUE", "char(2)");
    if (registrando_)
        padroesFinais_.insert(QStringLiteral("IBALANCO|LOTE"), {QByteArray("0"), QByteArray("DF_IBALANCO_LOTE")});
    if (vale(25)) {
        ColunaCatalogo lote;
        if (!tipoDe(QStringLiteral("IBALANCO"), QStringLiteral("LOTE"), &lote))
            pendentes_.insert(25);
        else if (lote.padrao.isEmpty())
            faz(25, Falha::Ignora, [&] {
                cat_.adicionaPadrao(QStringLiteral("IBALANCO"), QStringLiteral("LOTE"), QStringLiteral("DF_IBALANCO_LOTE"),
                                    QStringLiteral("0"));
            });
        else
            pendentes_.remove(25);
    }
    muda(26, "ICOMPRA", "ALIQST", "numeric(7,4)");
    muda(27, "ICOMPRA", "DESCONTO", "numeric(7,4)");
    muda(28, "ICOMPRA", "QUANT", "numeric(10,4)");
    muda(29, "MOVPDV", "DATA", "datetime");
    muda(30, "MOVPDV", "CONTROLE", "bigint");
    muda(31, "PAGAR", "PARCELA", "char(3)");
    muda(32, "PAGAR", "REFCIA", "varchar(30)");
    muda(33, "PAGO", "VALOR", "numeric(9,2)");
    muda(34, "PRODCAVE", "DESCACRES", "numeric(7,2)");
    muda(35, "RAZALOJA", "INFO", "char(12)");
    muda(36, "RECEBER", "REFCIA", "varchar(20)");
    muda(37, "VENDA", "DATA", "datetime");
    muda(38, "VENDA", "RESP", "numeric(6)");
    muda(39, "VENDA", "VALOR", "numeric(9,2)");
    // 40 and 44 to 46: the slip's remittance becomes an integer, its empty
    // values kept; once it is an integer only a 0 is emptied again (a slip
    // in no remittance has none)
    if (registrando_)
        registra("RECBO", "REMESSA", "int", false);
    if (vale(40)) {
        ColunaCatalogo remessa;
        if (!tipoDe(QStringLiteral("RECBO"), QStringLiteral("REMESSA"), &remessa)) {
            pendentes_.insert(40);
        } else {
            pendentes_.remove(40);
            if (remessa.tipo.nome != QLatin1String("INT")) {
                ExecutaAlteracao([&] { cat_.alteraTipo(QStringLiteral("RECBO"), QStringLiteral("REMESSA"), leTipo(QStringLiteral("varchar(20)"))); }, false);
                ExecutaAlteracao(QStringLiteral("UPDATE RECBO SET REMESSA = '0' WHERE REMESSA IS NULL"), true);
                ExecutaAlteracao([&] { cat_.alteraTipo(QStringLiteral("RECBO"), QStringLiteral("REMESSA"), leTipo(QStringLiteral("int"))); }, true);
                ExecutaAlteracao(QStringLiteral("UPDATE RECBO SET REMESSA = NULL WHERE REMESSA = 0"), true);
            } else {
                ExecutaAlteracao(QStringLiteral("UPDATE RECBO SET REMESSA = NULL WHERE REMESSA = 0"), true);
            }
        }
    }
    muda(41, "RECBO", "NOSSONUM", "varchar(20)", false, Falha::Ignora);
    muda(42, "VENDAI", "DESCACRES", "numeric(7,2)");
    muda(43, "CHPAGB", "AGENCIA", "varchar(6)");
    muda(47, "CLIENTE", "COMPLEM", "varchar(30)", false, Falha::Ignora);
    mudaIndexada(48, "MOTIVOS", "TABELA", "char(16)", false, "IX_MOTIVOS", "CODVINCULO, TABELA", false);
    novoIndice(51, "ITEMSE_idx_Nascimento", "ITEMSE", "NASCIMENTO");
    muda(52, "RAZALOJA", "PROCESSO", "char(12)");
    muda(53, "RAZADEPO", "PROCESSO", "char(12)");
    muda(54, "COMPRA", "REFCIA", "char(12)");
    muda(55, "FC_REGE", "NUMERO", "numeric(9)");
    muda(56, "FC_REGS", "NUMERO", "numeric(9)");
    muda(57, "RECEBER", "OBS", "varchar(200)");
    muda(58, "PAGAR", "OBS", "varchar(200)");
    novoIndice(59, "IX_RECEBER_VALORAB", "RECEBER", "VALORAB");
    novoIndice(60, "IX_RECEBER_VALOR", "RECEBER", "VALOR");
    novoIndice(61, "IX_PAGAR_VALORAB", "PAGAR", "VALORAB");
    novoIndice(62, "IX_PAGAR_VALOR", "PAGAR", "VALOR");
    novoIndice(63, "FC_NF_idx_NUMERO", "FC_NF", "NUMERO");
    muda(64, "SYS_ICMSINTERUF", "ALIQUOTA", "numeric(6,2)");
    muda(65, "ESTOQUE", "EMBLINK", "varchar(15)");
    muda(66, "EMBALAGEM", "EMBLINK", "varchar(15)");
    muda(67, "ITEMSE", "MODELO", "varchar(40)");
    novoIndice(68, "IX_PLACA", "ITEMSE", "PLACA");
    muda(69, "DAVPRE_I", "EMBALAGEM", "numeric(6)");
    mudaIndexada(70, "DAVPRE", "EMISSAO", "datetime", false, "IX_DAVPRE_EMISSAO", "EMISSAO", false);
    muda(73, "ICARTAO", "AUTORIZACAO", "varchar(10)");
    mudaIndexada(74, "GR_PLACON", "CONTA", "char(13)", true, "IX_GR_PLACON_CONTA", "CONTA", true);
    mudaIndexada(77, "GR_SALDO", "CONTA", "char(13)", false, "IX_GR_SALDO_CONTA", "CONTA", false);
    muda(80, "GR_ARQ", "CNTFIXO", "char(13)");
    muda(81, "MOVINT_TMP", "QUANT", "numeric(11,4)");
    muda(82, "USUARIO", "COD1", "varchar(8000)");
    muda(83, "RAZALOJA", "QUANT", "numeric(12,4)");
    muda(84, "RAZALOJA", "SALDO", "numeric(12,4)");
    muda(85, "ESTQT", "QTL", "numeric(12,4)");
    muda(86, "ESTQT", "QTD", "numeric(12,4)");
    muda(87, "GR_PLACON", "NOME", "varchar(99)");
    if (registrando_)
        chavesRetiradas_.insert(QStringLiteral("ESTCFOP|PK_ESTCFOP"));
    // (a new database's table made here without that key has none to drop)
    if (vale(88) && !(semChave_.contains(QStringLiteral("ESTCFOP")) && cat_.tabelaCriadaAqui(QStringLiteral("ESTCFOP")))
        && cat_.existeObjeto(QStringLiteral("PK_ESTCFOP")))
        faz(88, Falha::Ignora, [&] { cat_.removeRestricao(QStringLiteral("ESTCFOP"), QStringLiteral("PK_ESTCFOP")); });
    muda(89, "SYS_TEFADMC", "ADMINISTRADORA", "varchar(43)");
    muda(90, "SYS_TEFADMC", "TEFADM", "varchar(43)");
    sql(91, QStringLiteral("GR_ARQ"), QStringLiteral("CNTFIXO"),
        QStringLiteral("UPDATE GR_ARQ SET CNTFIXO = rtrim(CNTFIXO) || '.00' WHERE length(rtrim(CNTFIXO)) = 10"));
    sql(92, QStringLiteral("GR_SALDO"), QStringLiteral("CONTA"),
        QStringLiteral("UPDATE GR_SALDO SET CONTA = rtrim(CONTA) || '.00' WHERE length(rtrim(CONTA)) = 10"));
    sql(93, QStringLiteral("GR_PLACON"), QStringLiteral("CONTA"),
        QStringLiteral("UPDATE GR_PLACON SET CONTA = rtrim(CONTA) || '.00' WHERE length(rtrim(CONTA)) = 10"));

    if (registrando_)
        identidades_.insert(QStringLiteral("GR_ARQI|ID"));
    if (vale(94)) {
        ProcessaTable(QStringLiteral("GR_ARQI"));
        if (temTabela(QStringLiteral("GR_ARQI")) && !cacheColunas().contains(QLatin1String("GR_ARQI|ID|INT|")))
            faz(94, Falha::Ignora, [&] {
                cat_.adicionaColuna(QStringLiteral("GR_ARQI"), QStringLiteral("ID"), leTipo(QStringLiteral("int")),
                                    QString(), true);
            });
    }
    if (registrando_)
        registra("GR_ARQI", "HISTORICO", "varchar(80)", false);
    if (vale(95)) {
        ProcessaTable(QStringLiteral("GR_ARQI"));
        if (temColuna(QStringLiteral("GR_ARQI"), QStringLiteral("HISTORICO"))
            && !cacheColunas().contains(QLatin1String("GR_ARQI|HISTORICO|VARCHAR|80|")))
            faz(95, Falha::Ignora, [&] {
                cat_.alteraTipo(QStringLiteral("GR_ARQI"), QStringLiteral("HISTORICO"), leTipo(QStringLiteral("varchar(80)")));
            });
    }
    struct Texto { int n; const char *tabela; const char *coluna; };
    static const Texto textos[] = {{96, "AT_ORCPED", "OBS"}, {97, "MOVINTC", "OBS"}, {98, "MOTIVOS", "MOTIVO"}};
    for (const auto &x : textos) {
        if (registrando_)
            registra(x.tabela, x.coluna, "text", false);
        if (!vale(x.n))
            continue;
        const QString t = QString::fromLatin1(x.tabela);
        const QString c = QString::fromLatin1(x.coluna);
        ProcessaTable(t);
        if (!temColuna(t, c)) {
            pendentes_.insert(x.n);
            continue;
        }
        if (!cacheColunas().contains(t + QLatin1Char('|') + c + QStringLiteral("|TEXT|")))
            faz(x.n, Falha::Encerra, [&] { cat_.alteraTipo(t, c, leTipo(QStringLiteral("text"))); });
        else
            pendentes_.remove(x.n);
    }
    // unit prices of the order items and of a movement's working items keep
    // four decimals, as every money column, so both engines keep the same price
    muda(99, "AT_PEDIDOI", "UNITARIO", "numeric(18,4)", true);
    muda(100, "MOVINT_TMP", "UNITARIO", "numeric(18,4)", true);
    // the names of the IBGE's municipalities run to 32 characters ("Vila
    // Bela da Santíssima Trindade"), as long as the persons' city texts
    muda(101, "CIDADES", "NOME", "varchar(40)", true);
}

}  // namespace esquema
