/*
 * Turns the values set on a tDuplicata into a single report block and hands the page to the report
 * engine for viewing or printing. Documento draws the block from top to bottom in millimetres,
 * takes the firm's heading from the current session and asks LinhasParcelas for the instalment
 * texts. Nothing is cached: Visualizar and Imprimir each build the page again, so they show the
 * fields as they stand at the call.
 */
#include "frame/datareports/Duplicata.h"

#include "frame/core/Conversoes.h"
#include "frame/core/Extenso.h"
#include "frame/datareports/FormRelat.h"
#include "frame/session/Sessao.h"

namespace {

constexpr int kMaxParcelas = 10;
const QString kChaveImpressora = QStringLiteral("DUPLICATA");

QString moeda(Currency v) { return RelFormataMoeda(v.toDouble(), 2); }

// A counter payment has no due date; the database keeps it as 01/01/1900
// (or as NULL where an empty date cannot be stored).
bool semVencimento(const QDate &d) { return !d.isValid() || d == QDate(1900, 1, 1); }

// With the height of 12 used below, the label takes 3.5 mm at the top and the value is centred in
// the 7 mm that start 4.5 mm down.
void caixa(RelBloco &b, double x, double y, double w, double h, const QString &rotulo, const QString &valor)
{
    b << RelRetangulo(QRectF(x, y, w, h), 0.2);
    b << RelTexto(QRectF(x + 1, y + 0.5, w - 2, 3.5), rotulo, RelFontePadrao(6.5));
    b << RelTexto(QRectF(x + 1, y + 4.5, w - 2, h - 5), valor, RelFontePadrao(10, true), Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace

void tDuplicata::AddParcela(bool pago, Currency valor, const QDate &vencimento)
{
    parcelas_ << Parcela{pago, valor, vencimento};
}

QStringList tDuplicata::LinhasParcelas() const
{
    QStringList linhas;
    int numero = 0;
    for (const Parcela &p : parcelas_) {
        // Counter payments use up places too, so the limit is on printed lines and not on numbered
        // instalments.
        if (linhas.size() >= kMaxParcelas)
            break;
        // The paid flag is not looked at here: a payment with no due date prints as paid even when
        // pago is false. Since numero stays put, an entry followed by two dated instalments gives
        // Entrada, 1 and 2.
        if (semVencimento(p.vencimento)) {
            linhas << moeda(p.valor) + QStringLiteral(" - Entrada (PG)");
            continue;
        }
        ++numero;
        linhas << QString::number(numero) + QStringLiteral(" - ") + moeda(p.valor) + QStringLiteral(" - ") +
                      RelFormataData(p.vencimento) + (p.pago ? QStringLiteral(" (PG)") : QString());
    }
    return linhas;
}

RelDocumento tDuplicata::Documento() const
{
    const RelPapel papel = RelPapel::A4();
    const double w = papel.areaUtilMm().width();
    const tContribuinte::Dados &emp = SessaoAtual().contribuinte.dados();
    const QString nomeEmpresa = !emp.razaoSocial.isEmpty() ? emp.razaoSocial : SessaoAtual().nomeEmpresa;

    RelBloco b;
    b.larguraMm = w;
    b << RelTexto(QRectF(3, 2, w - 70, 6), nomeEmpresa, RelFontePadrao(12, true));
    QString endereco = emp.endereco;
    if (!emp.numero.isEmpty())
        endereco += QStringLiteral(", ") + emp.numero;
    if (!emp.bairro.isEmpty())
        endereco += QStringLiteral(" - ") + emp.bairro;
    if (!emp.cidade.isEmpty())
        endereco += QStringLiteral(" - ") + emp.cidade + (emp.uf.isEmpty() ? QString() : QStringLiteral("/") + emp.uf);
    b << RelTexto(QRectF(3, 8.5, w - 70, 4), endereco.trimmed());
    if (!emp.cnpj.isEmpty())
        b << RelTexto(QRectF(3, 12.5, w - 70, 4), QStringLiteral("CNPJ: ") + emp.cnpj);
    b << RelTexto(QRectF(w - 65, 2, 62, 10), QStringLiteral("DUPLICATA"), RelFontePadrao(16, true),
                  Qt::AlignHCenter | Qt::AlignVCenter);

    const double bw = (w - 6) / 5.0;
    double y = 19;
    caixa(b, 3 + 0 * bw, y, bw, 12, QStringLiteral("DATA DE EMISSÃO"), RelFormataData(emissao_));
    // Padded to six digits, so 42 prints as 000042; a longer number is printed whole.
    caixa(b, 3 + 1 * bw, y, bw, 12, QStringLiteral("Nº DA DUPLICATA"), QString::number(numero_).rightJustified(6, QLatin1Char('0')));
    caixa(b, 3 + 2 * bw, y, bw, 12, QStringLiteral("VALOR"), moeda(valor_));
    caixa(b, 3 + 3 * bw, y, bw, 12, QStringLiteral("VENCIMENTO"), RelFormataData(vencimento_));
    caixa(b, 3 + 4 * bw, y, bw, 12, QStringLiteral("DATA DO ACEITE"), RelFormataData(emissao_));

    y = 34;
    b << RelTexto(QRectF(3, y, 40, 5), QStringLiteral("VALOR POR EXTENSO:"), RelFontePadrao(8, true));
    b << RelTexto(QRectF(44, y, w - 47, 10), ValorPorExtenso(valor_), RelFontePadrao(9), Qt::AlignLeft | Qt::AlignTop, true);

    y = 47;
    b << RelLinha(0, y, w, y, 0.2);
    y += 2;
    b << RelTexto(QRectF(3, y, w - 6, 5), QStringLiteral("NOME DO SACADO:  ") + sacado_.nome, RelFontePadrao(9, true));
    y += 6;
    b << RelTexto(QRectF(3, y, w - 6, 5), QStringLiteral("ENDEREÇO: ") + sacado_.endereco);
    y += 6;
    b << RelTexto(QRectF(3, y, 90, 5), QStringLiteral("CIDADE: ") + sacado_.cidade);
    b << RelTexto(QRectF(95, y, 40, 5), QStringLiteral("ESTADO: ") + sacado_.uf);
    b << RelTexto(QRectF(137, y, w - 140, 5), QStringLiteral("CEP: ") + sacado_.cep);
    y += 6;
    // The kind follows the number of digits, whether or not it is punctuated.
    const bool cnpj = soNumero(sacado_.cpfCnpj).size() == 14;
    b << RelTexto(QRectF(3, y, 90, 5), QStringLiteral("INSC. ") + (cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) +
                                            QStringLiteral(": ") + sacado_.cpfCnpj);
    b << RelTexto(QRectF(95, y, w - 98, 5), QStringLiteral("RG: ") + sacado_.rg);

    y += 8;
    b << RelLinha(0, y, w, y, 0.2);
    y += 2;
    b << RelTexto(QRectF(3, y, w - 6, 5), QStringLiteral("PARCELAS"), RelFontePadrao(8, true));
    y += 6;
    const QStringList linhas = LinhasParcelas();
    for (int i = 0; i < linhas.size(); ++i) {
        // Indexes 0 to 4 go left and 5 to 9 right: i = 7 lands in the right column, third row, 10
        // mm down.
        const double x = i < 5 ? 3 : 3 + w / 2;
        b << RelTexto(QRectF(x, y + (i % 5) * 5, w / 2 - 6, 5), linhas[i]);
    }
    // Room for five rows is reserved whatever the count, so the signature line stays at the same
    // height.
    y += 5 * 5 + 8;
    b << RelLinha(w / 2, y, w - 5, y, 0.2);
    b << RelTexto(QRectF(w / 2, y + 0.5, w / 2 - 5, 4), QStringLiteral("Assinatura do Sacado"), RelFontePadrao(7),
                  Qt::AlignHCenter | Qt::AlignVCenter);
    y += 6;
    b.alturaMm = y;
    // The frame needs the final height, known only now, and goes to the front of the list so that
    // it comes before the contents.
    b.itens.prepend(RelRetangulo(QRectF(0, 0, w, y), 0.3));

    return RelDistribui(papel, {b}, {}, QStringLiteral("Duplicata ") + QString::number(numero_).rightJustified(6, QLatin1Char('0')));
}

void tDuplicata::Visualizar() const { VisualizaRelatorio(Documento(), kChaveImpressora); }

bool tDuplicata::Imprimir() const { return ImprimeRelatorio(Documento(), kChaveImpressora); }
