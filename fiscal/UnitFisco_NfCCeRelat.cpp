/*
 * Lays out the correction letter once in the constructor and fills it per note by looking controls
 * up by name. The constructor creates the controls with empty texts, preenche runs the queries and
 * writes the values, and processaConsulta then shows the result. The control names are the only
 * link between layout and data, so both sides must change together. InstalaImpressaoCCe hands this
 * print to the NF-e services as a callback.
 */
#include "fiscal/UnitFisco_NfCCeRelat.h"

#include "fiscal/nfe/ServicosNFe.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }
// Trimmed so that padding blanks from the database do not reach the boxes or the joined address
// lines.
QString txt(const TField &f) { return f.AsString().trimmed(); }

// The key in groups of four digits, two blanks apart.
QString chaveEmGrupos(const QString &chave)
{
    // "12345678" gives "1234  5678"; a remainder forms a shorter last group ("123456" gives "1234
    // 56") and an empty key gives an empty text. A 44-digit key becomes 11 groups.
    QStringList g;
    for (int i = 0; i < chave.size(); i += 4) g << chave.mid(i, 4);
    return g.join(QStringLiteral("  "));
}

}  // namespace

// The report has no query as its source: an in-memory source with a single row stands in, and the
// real data is written straight into the controls.
TFormFisco_NfCCeRelat::TFormFisco_NfCCeRelat() : linha_(std::make_unique<RelFonteMemoria>())
{
    SetTitulo(S("CARTA DE CORREÇÃO ELETRÔNICA"));
    linha_->adicionaColuna(RelColuna{QStringLiteral("linha")});
    linha_->adicionaLinha({1});
    // Only the raw pointer is passed; linha_ keeps the ownership, so it must not be replaced while
    // the report uses it.
    SetFonte(linha_.get());

    // issuer
    for (int i = 0; i < 6; ++i) {
        TControleRelat &c = Adiciona(bndDetalhe, QStringLiteral("lblEmitente%1").arg(i), TipoControleRelat::Rotulo, QString(),
                                     QRectF(0, i * 4.5, 130, 4.5));
        c.fonte = RelFontePadrao(i == 0 ? 10 : 8, i == 0);
    }
    TControleRelat &numero = Adiciona(bndDetalhe, QStringLiteral("edtNumero"), TipoControleRelat::Rotulo, QString(), QRectF(135, 0, 55, 6));
    numero.fonte = RelFontePadrao(10, true);
    Adiciona(bndDetalhe, QStringLiteral("edtSerie"), TipoControleRelat::Rotulo, QString(), QRectF(135, 6, 55, 5)).fonte = RelFontePadrao(9, true);

    // Every box below is placed relative to y0, so the block moves as a whole. Rows are 10 apart
    // with boxes 9 high, and the widths of each row add up to 190, for example 63 + 63 + 64.
    const double y0 = 30;
    caixa("Chave", S("CHAVE DE ACESSO"), QRectF(0, y0, 120, 9));
    caixa("ProtCCe", S("PROTOCOLO DE AUTORIZAÇÃO DE USO DA CCE"), QRectF(120, y0, 70, 9));
    caixa("Natureza", S("NATUREZA DA OPERAÇÃO"), QRectF(0, y0 + 10, 120, 9));
    caixa("ProtNFe", S("PROTOCOLO DE AUTORIZAÇÃO DE USO DA NFE"), QRectF(120, y0 + 10, 70, 9));
    caixa("IE", S("INSCRIÇÃO ESTADUAL"), QRectF(0, y0 + 20, 63, 9));
    caixa("IESubst", S("INSC. ESTADUAL DO SUBST."), QRectF(63, y0 + 20, 63, 9));
    caixa("CnpjEmitente", S("CNPJ"), QRectF(126, y0 + 20, 64, 9));
    Adiciona(bndDetalhe, QStringLiteral("lblDestinatario"), TipoControleRelat::Rotulo, S("DESTINATÁRIO/REMETENTE"),
             QRectF(0, y0 + 31, 190, 4)).fonte = RelFontePadrao(8, true);
    caixa("Nome", S("NOME/RAZÃO SOCIAL"), QRectF(0, y0 + 36, 120, 9));
    caixa("CnpjDest", S("CNPJ"), QRectF(120, y0 + 36, 40, 9));
    caixa("Emissao", S("EMISSÃO"), QRectF(160, y0 + 36, 30, 9));
    caixa("Endereco", S("ENDEREÇO"), QRectF(0, y0 + 46, 100, 9));
    caixa("Bairro", S("BAIRRO/DISTRITO"), QRectF(100, y0 + 46, 45, 9));
    caixa("Cep", S("CEP"), QRectF(145, y0 + 46, 20, 9));
    caixa("DtSaida", S("DATA SAÍDA/ENTRADA"), QRectF(165, y0 + 46, 25, 9));
    caixa("Municipio", S("MUNICÍPIO"), QRectF(0, y0 + 56, 80, 9));
    caixa("Fone", S("FONE/FAX"), QRectF(80, y0 + 56, 40, 9));
    caixa("UF", S("UF"), QRectF(120, y0 + 56, 10, 9));
    caixa("IEDest", S("INSCRIÇÃO ESTADUAL"), QRectF(130, y0 + 56, 35, 9));
    caixa("HrSaida", S("HORA SAÍDA/ENTRADA"), QRectF(165, y0 + 56, 25, 9));
    Adiciona(bndDetalhe, QStringLiteral("lblCorrecoes"), TipoControleRelat::Rotulo, S("DESCRIÇÃO DAS CORREÇÕES"),
             QRectF(0, y0 + 68, 190, 4)).fonte = RelFontePadrao(8, true);
    TControleRelat &correcao = Adiciona(bndDetalhe, QStringLiteral("edtCorrecao"), TipoControleRelat::Rotulo, QString(),
                                        QRectF(0, y0 + 73, 190, 60));
    // The letter is one long paragraph without line breaks of its own, so it has to wrap inside
    // the box.
    correcao.quebra = true;
    correcao.alinhamento = Qt::AlignLeft | Qt::AlignTop;

    // This text does not depend on the note, so it is set here once and preenche leaves it alone.
    TControleRelat &condicoes = Adiciona(bndSumario, QStringLiteral("lblCondicoes"), TipoControleRelat::Rotulo,
                                         S("Condições de uso da Carta de Correção, informar a literal :  ") + CondicoesDeUso(),
                                         QRectF(0, 2, 190, 24));
    condicoes.quebra = true;
    condicoes.fonte = RelFontePadrao(7);
    condicoes.alinhamento = Qt::AlignLeft | Qt::AlignTop;
}

// Defined here because the header only forward declares RelFonteMemoria, and unique_ptr needs the
// complete type to delete it.
TFormFisco_NfCCeRelat::~TFormFisco_NfCCeRelat() = default;

// Static so that the dialog can show the same wording without building a report; a change here
// alters both the screen and the print.
QString TFormFisco_NfCCeRelat::CondicoesDeUso()
{
    return S("A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de 1970 e pode ser "
             "utilizada para regularização de erro ocorrido na emissão de documento fiscal, desde que o erro não esteja "
             "relacionado com: I - as variáveis que determinam o valor do imposto tais como: base de cálculo, alíquota, "
             "diferença de preço, quantidade, valor da operação ou da prestação; II - a correção de dados cadastrais que "
             "implique mudança do remetente ou do destinatário; III - a data de emissão ou de saída.");
}

// Creates two controls from one name: the caption "lbl" + nome in the top 3.5 of the rectangle and
// the value "edt" + nome in the rest. "UF" at top 86 with height 9 gives lblUF at 86 and edtUF at
// 89.5, 5.5 high.
void TFormFisco_NfCCeRelat::caixa(const char *nome, const QString &rotulo, const QRectF &ret)
{
    TControleRelat &r = Adiciona(bndDetalhe, QStringLiteral("lbl") + QString::fromLatin1(nome), TipoControleRelat::Rotulo, rotulo,
                                 QRectF(ret.left(), ret.top(), ret.width(), 3.5));
    r.fonte = RelFontePadrao(6);
    Adiciona(bndDetalhe, QStringLiteral("edt") + QString::fromLatin1(nome), TipoControleRelat::Rotulo, QString(),
             QRectF(ret.left(), ret.top() + 3.5, ret.width(), ret.height() - 3.5))
        .fonte = RelFontePadrao(8, true);
}

// Takes the full control name, prefix included, unlike caixa. A name that matches no control is
// ignored without a message, so a misspelling shows only as a blank box.
void TFormFisco_NfCCeRelat::valor(const char *nome, const QString &texto)
{
    if (TControleRelat *c = Controle(QString::fromLatin1(nome))) c->texto = texto;
}

void TFormFisco_NfCCeRelat::preenche(int codigoNota)
{
    TQuery q;
    // Batches 3 and 7 on the same note give the letter of batch 7.
    SQL_Consulta(QStringLiteral("SELECT xcorrecao, dhEvento, nProt FROM fc_cce WHERE codnf = :c ORDER BY lote DESC"),
                 {{QStringLiteral("c"), codigoNota}}, &q, 60);
    // This does not return, so the field reads below can count on a row.
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro da Carta de Correção Eletrônica não encontrado."));
    valor("edtProtCCe", txt(q.Fields(2)) + QLatin1Char(' ') +
                            q.Fields(1).AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // Protocol and text must be copied before the next query, which reuses q and replaces this
    // row.
    valor("edtCorrecao", txt(q.Fields(0)));

    SQL_Consulta(QStringLiteral("SELECT nf.numero, nf.serie, nf.nfe_key, nf.nfe_protid AS protNfe, nf.emissao, nf.dtSaida, "
                                "nf.natureza, c.nome, c.cpfcgc, c.endereco, c.numero AS nEndereco, c.complem, c.bairro, "
                                "cit.nome AS cidade, cit.uf, c.cep, c.fone1, c.inscestrg, nf.codfil FROM fc_nf nf "
                                "LEFT JOIN cliente c ON c.codigo = nf.resp LEFT JOIN cidades cit ON cit.codigo = c.municipio "
                                "WHERE nf.codigo = :c"),
                 {{QStringLiteral("c"), codigoNota}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro de Nota Fiscal não encontrado."));
    const auto f = [&q](const char *c) { return txt(q.FieldByName(QString::fromLatin1(c))); };
    // Padded with zeros to nine digits: 1234 prints as "Nº 000001234".
    valor("edtNumero", S("Nº ") + QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("numero")).AsInteger(), 9, 10, QLatin1Char('0')));
    valor("edtSerie", S("SÉRIE ") + f("serie"));
    valor("edtChave", chaveEmGrupos(f("nfe_key")));
    valor("edtNatureza", f("natureza"));
    valor("edtProtNFe", f("protNfe"));
    valor("edtNome", f("nome"));
    valor("edtCnpjDest", f("cpfcgc"));
    valor("edtEmissao", q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    // An invalid date leaves both the date and the hour box empty.
    const QDateTime saida = q.FieldByName(QStringLiteral("dtSaida")).AsDateTime();
    valor("edtDtSaida", saida.isValid() ? saida.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    valor("edtHrSaida", saida.isValid() ? saida.toString(QStringLiteral("HH:mm")) : QString());
    // Street "Rua A", number 12 and complement "Sala 3" give "Rua A Nº 12 - Sala 3"; a number of
    // zero or less and an empty complement are left out.
    QString endereco = f("endereco");
    if (q.FieldByName(QStringLiteral("nEndereco")).AsInteger() > 0)
        endereco += S(" Nº ") + QString::number(q.FieldByName(QStringLiteral("nEndereco")).AsInteger());
    if (!f("complem").isEmpty()) endereco += QStringLiteral(" - ") + f("complem");
    valor("edtEndereco", endereco);
    valor("edtBairro", f("bairro"));
    valor("edtCep", f("cep"));
    valor("edtMunicipio", f("cidade"));
    valor("edtFone", f("fone1"));
    valor("edtUF", f("uf"));
    valor("edtIEDest", f("inscestrg"));

    // issuer
    QString nome, cnpj, rua, numero, complem, bairro, cep, cidade, uf, fone, email, ie;
    // With several branches the issuer is the branch stored in the note, not the one of the
    // session. A second query object is used because q still holds the note.
    if (SessaoAtual().variasFiliais) {
        TQuery e;
        SQL_Consulta(QStringLiteral("SELECT f.nome, f.cnpj, f.endereco, f.numero, f.complem, f.bairro, f.cep, cit.nome AS cidade, "
                                    "cit.uf, f.fone, f.email, f.inscest FROM filiais f LEFT JOIN cidades cit ON cit.codigo = f.cidade "
                                    "WHERE f.codigo = :f"),
                     {{QStringLiteral("f"), q.FieldByName(QStringLiteral("codfil")).AsInteger()}}, &e, 60);
        if (!e.IsEmpty()) {
            const auto g = [&e](const char *c) { return txt(e.FieldByName(QString::fromLatin1(c))); };
            nome = g("nome"); cnpj = g("cnpj"); rua = g("endereco"); numero = g("numero"); complem = g("complem");
            bairro = g("bairro"); cep = g("cep"); cidade = g("cidade"); uf = g("uf"); fone = g("fone"); email = g("email");
            ie = g("inscest");
        }
    } else {
        const auto c = [](const char *k) { return LeConfig(QString::fromLatin1(k)).trimmed(); };
        nome = SessaoAtual().nomeEmpresa.trimmed(); cnpj = SessaoAtual().cnpjEmpresa.trimmed();
        rua = c("ENDERECO"); numero = c("NUMERO"); complem = c("COMPLEM"); bairro = c("BAIRRO"); cep = c("CEP");
        cidade = c("CIDADE"); uf = c("ESTADO"); fone = c("FONE"); email = c("EMAIL");
    }
    QString linhaEndereco = rua;
    // Here the number is text, and "0" counts as no number: "Rua B" with "0" stays "Rua B", with
    // "25" it becomes "Rua B, 25".
    if (!numero.isEmpty() && numero != QLatin1String("0")) linhaEndereco += QStringLiteral(", ") + numero;
    if (!complem.isEmpty()) linhaEndereco += QStringLiteral(" - ") + complem;
    valor("lblEmitente0", nome);
    valor("lblEmitente1", linhaEndereco);
    valor("lblEmitente2", bairro + S(" - CEP: ") + cep);
    valor("lblEmitente3", cidade + QLatin1Char('/') + uf);
    valor("lblEmitente4", fone);
    valor("lblEmitente5", email.toLower());
    valor("edtCnpjEmitente", cnpj);
    valor("edtIE", ie);
}

void TFormFisco_NfCCeRelat::processaConsulta(int codigoNota)
{
    // preenche aborts when the letter or the note is missing, so nothing is shown in that case.
    preenche(codigoNota);
    Visualizar();
}

void InstalaImpressaoCCe()
{
    // Each call builds its own report, so no text carries over from one note to the next. The
    // report ends with the call, so Visualizar must be done with it on returning.
    SetImpressaoCCe([](int codigoNota) {
        TFormFisco_NfCCeRelat relat;
        relat.processaConsulta(codigoNota);
    });
}
